#include <gtest/gtest.h>

#include "platform/debug/Debug.hpp"
#include "platform/sdk/AdOverlay.hpp"
#include "platform/sdk/LocalAdNetwork.hpp"
#include "platform/sdk/LocalSdkSettings.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/AdsCheckScreen.hpp"
#include "services/ADManager.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// The check scene on the desktop ad network: tapping its buttons shows the overlay, and a
// video watched to the end pays out to the screen.
TEST(AdsCheckScene, ButtonsShowTheDesktopAdsAndAWatchedVideoPaysOut) {
    GameHarness h;
    LocalSdkSettings s;
    s.failRate = 0.0f;
    auto& net = h.engine().GetSystem<SdkRegistry>().InstallAds<LocalAdNetwork>(s);
    h.BootScene(AdsCheckScreen::kSceneName);
    h.RunFor(2.0f);  // both ads load
    auto tap = [&](const char* name) {
        auto& rt = RectTransform::Of(*h.engine().Find(name));
        h.Press(rt.screenRect().center());
        h.Release();
    };

    tap("RewardedButton");
    ASSERT_NE(net.overlay(), nullptr);
    h.Frames(1);
    // The ad covers the screen: the button beneath it cannot be pressed.
    Debug::ClearRecord();
    tap("InterstitialButton");
    EXPECT_FALSE(GameHarness::LogContains("a_gq_inter"));
    h.RunFor(5.1f);
    net.overlay()->Close();
    h.RunFor(0.6f);
    auto* screen = h.engine().Find("AdsCheck")->GetComponent<AdsCheckScreen>();
    EXPECT_EQ(screen->rewardsReceived(), 1);
    EXPECT_TRUE(GameHarness::LogContains("视频播放完成"));

    h.RunFor(21.0f);  // past the pause that the paid-out video started
    tap("InterstitialButton");
    ASSERT_NE(net.overlay(), nullptr);
    net.overlay()->Close();
    h.Frames(2);
    EXPECT_EQ(net.overlay(), nullptr);
    EXPECT_EQ(screen->rewardsReceived(), 1);
}

}  // namespace
}  // namespace qy::test
