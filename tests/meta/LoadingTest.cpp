#include <gtest/gtest.h>

#include "audio/BackgroundMusic.hpp"
#include "meta/LoadingImg.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "services/CtrlADsState.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// The bar fills in two seconds with the music already playing, then the map fades in, and
// the map's daily check is marked due.
TEST(LoadingTest, TheBarFillsThenTheMapFadesIn) {
    test::GameHarness harness;
    harness.BootScene("Loading");
    harness.Frames(1);
    GameObject* screen = GameObject::Find("HomeScreen");
    ASSERT_NE(screen, nullptr);
    auto* loading = screen->GetComponent<LoadingImg>();
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(BackgroundMusic::Current(), nullptr);
    harness.RunFor(1.0f);
    EXPECT_NEAR(loading->Loading->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(CtrlADsState::Instance().ShowDailyPopup);
    harness.RunFor(1.1f);
    EXPECT_TRUE(loading->HaveChanged);
    EXPECT_TRUE(CtrlADsState::Instance().ShowDailyPopup);
    // Half the one-second fade goes out before the map loads.
    EXPECT_EQ(harness.engine().activeScene(), "Loading");
    harness.RunFor(0.6f);
    EXPECT_EQ(harness.engine().activeScene(), "LevelScreen");
    EXPECT_NE(GameObject::Find("Level1"), nullptr);
    EXPECT_NE(BackgroundMusic::Current(), nullptr);
}

}  // namespace
}  // namespace qy
