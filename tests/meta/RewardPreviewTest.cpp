#include <gtest/gtest.h>

#include <string>

#include "meta/DailyPopup.hpp"
#include "meta/FreeCoinsPopup.hpp"
#include "meta/MapCounters.hpp"
#include "meta/SpinPopup.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "screens/endgame/PopupPreview.hpp"
#include "tests/meta/RewardsFixture.hpp"

namespace qy {
namespace {

// Each reward popup of the map loads from its template without a fault and opens on its
// designers' page.
TEST(RewardPreviewTest, EveryRewardPopupOpensFromItsTemplate) {
    for (const char* page :
         {"DailyPopup", "SpinPopup", "SpinRewardPopup", "FreeCoinsPopup", "RewardPopup"}) {
        SCOPED_TRACE(page);
        test::GameHarness h;
        Debug::ClearRecord();
        h.BootScene(std::string(PopupPreview::kScenePrefix) + page);
        h.Frames(10);
        GameObject* screenObject = GameObject::Find("PreviewScreen");
        ASSERT_NE(screenObject, nullptr);
        auto* screen = screenObject->GetComponent<PopupPreview>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->CurrentPopups.size(), 1u);
        EXPECT_NE(GameObject::Find(std::string(page) + "(Clone)"), nullptr);
        EXPECT_FALSE(Debug::Contains("error"));
        EXPECT_FALSE(Debug::Contains("no prize"));
    }
}

// The map's three reward buttons open the real popups, and the coin counter shows a reward
// the moment it is paid.
TEST(RewardEntriesTest, TheMapsButtonsOpenTheRewardPopups) {
    test::GameHarness h;
    test::OpenMap(h);
    auto* counters = GameObject::Find("TopBar")->GetComponent<MapCounters>();
    ASSERT_NE(counters, nullptr);

    ASSERT_TRUE(h.TapObject("DailyButton"));
    h.RunFor(0.5f);
    auto* daily = test::FindPopup<DailyPopup>("DailyPopup");
    ASSERT_NE(daily, nullptr);
    const int before = test::Coins();
    daily->Claim();
    h.Frames(1);
    EXPECT_EQ(counters->coins->text, std::to_string(before + 20));
    h.RunFor(1.5f);

    ASSERT_TRUE(h.TapObject("SpinButton"));
    h.RunFor(0.5f);
    auto* wheel = test::FindPopup<SpinPopup>("SpinPopup");
    ASSERT_NE(wheel, nullptr);
    wheel->Close();
    h.RunFor(1.0f);

    ASSERT_TRUE(h.TapObject("FreeCoinsButton"));
    h.RunFor(0.5f);
    EXPECT_NE(test::FindPopup<FreeCoinsPopup>("FreeCoinsPopup"), nullptr);
}

}  // namespace
}  // namespace qy
