/*
 * Checks that the home screen provides the background music and that there is one player however
 * often the screen is visited. Scenes are registered by hand and loaded at once with
 * FlushSceneLoad, then two frames run before the players are counted.
 */
#include <gtest/gtest.h>

#include "audio/BackgroundMusic.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "screens/HomeScreen.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

int MusicPlayers(Engine& engine) {
    int n = 0;
    // Objects already marked for destruction are left out, so a surplus player on its way out does
    // not count as a second one.
    for (const auto& obj : engine.objects())
        if (!obj->IsDestroying() && obj->GetComponent<BackgroundMusic>()) ++n;
    return n;
}

TEST(HomeScreenTest, StartsTheMusicOnceAcrossVisits) {
    test::GameHarness harness;
    Engine& engine = harness.engine();
    engine.RegisterScene(
        "Home", [](Engine& e) { e.CreateObject("HomeScreen")->AddComponent<HomeScreen>(); });
    engine.RegisterScene("Elsewhere", [](Engine& e) { e.CreateObject("Other"); });
    // "Elsewhere" creates no player, so a count of one there shows that the first visit's player
    // survived the change. The second "Home" shows that it is not doubled.
    for (const char* scene : {"Home", "Elsewhere", "Home"}) {
        SCOPED_TRACE(scene);
        engine.LoadScene(scene);
        engine.FlushSceneLoad();
        harness.Frames(2);
        EXPECT_EQ(MusicPlayers(engine), 1);
        ASSERT_NE(BackgroundMusic::Current(), nullptr);
        EXPECT_TRUE(BackgroundMusic::Current()->gameObject().keptAcrossScenes());
    }
}

TEST(HomeScreenTest, TemplateWithoutAPlayerFallsBackToTheBuiltInTrack) {
    test::GameHarness harness;
    Engine& engine = harness.engine();
    // This popup template holds no music player. It is assigned while the scene is being built,
    // before the first frame runs.
    engine.RegisterScene("Home", [](Engine& e) {
        e.CreateObject("HomeScreen")->AddComponent<HomeScreen>()->bgMusicTemplate =
            "Popups/SamplePopup";
    });
    engine.LoadScene("Home");
    engine.FlushSceneLoad();
    harness.Frames(2);
    EXPECT_EQ(MusicPlayers(engine), 1);
    EXPECT_TRUE(test::GameHarness::LogContains("made no BackgroundMusic"));
}

}  // namespace
}  // namespace qy
