// Level 1 from the scene's start to the win, played like a person plays it: a press above the
// launcher, a drag to where the aim should point, a release. The test picks its targets the
// way a beginner would (the lowest bubble of the loaded colour it can see) and asks the shooter
// only for the screen point that aims at that bubble.
#include <gtest/gtest.h>

#include <string>

#include "level/bubbles/ColorBubble.hpp"
#include "platform/render/Camera.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

struct LevelOne : GameSceneFixture {
    LevelOne() : GameSceneFixture(1) {}

    ColorBubble* Loaded() {
        Bubble* b = screen->PlayerBubbles->currentBubble.get();
        return dynamic_cast<ColorBubble*>(b);
    }

    // The lowest board bubble of the colour, nearest the middle among equals; any bubble when
    // the colour is gone from the board.
    Bubble* Target(ColorBubbleType colour) {
        Bubble* best = nullptr;
        for (int r = screen->level.Rows - 1; r >= 0 && !best; --r)
            for (int c = 0; c < screen->level.WidthOf(r); ++c) {
                auto* b = dynamic_cast<ColorBubble*>(screen->level.GetTile(r, c));
                if (b && b->Type == colour) {
                    best = b;
                    break;
                }
            }
        if (best) return best;
        for (int r = screen->level.Rows - 1; r >= 0; --r)
            for (int c = 0; c < screen->level.WidthOf(r); ++c)
                if (Bubble* b = screen->level.GetTile(r, c)) return b;
        return nullptr;
    }

    Vector2 LauncherScreen() {
        return Camera::main()->WorldToScreenPoint(screen->Shooter->transform().position());
    }

    // Waits until the next shot may be fired, or the level has ended.
    bool WaitForTurn() {
        for (int i = 0; i < 600; ++i) {
            if (screen->GameLogic->GameWon() || screen->GameLogic->GameLost()) return false;
            if (screen->CanPlayerShoot() && Loaded() && !screen->PlayerBubbles->ISChangingBubble)
                return true;
            harness.Frames(1);
        }
        return false;
    }
};

TEST(PlayLevelOne, FromTheSceneStartToTheWinByPointerAlone) {
    LevelOne scene;
    ASSERT_NE(scene.screen, nullptr);
    int shots = 0;
    while (scene.WaitForTurn() && shots < 20) {
        ColorBubble* loaded = scene.Loaded();
        Bubble* target = scene.Target(loaded->Type);
        ASSERT_NE(target, nullptr);
        Vector2 aim = scene.screen->Shooter->ScreenPointToward(target->transform().position());
        scene.harness.Press(scene.LauncherScreen() + Vector2{0.0f, 60.0f});
        scene.harness.DragTo(aim, 4);
        scene.harness.Release();
        scene.harness.Frames(2);
        ++shots;
    }
    EXPECT_TRUE(scene.screen->GameLogic->GameWon()) << "after " << shots << " shots";
    // Shots left are thrown for score, then the win popup opens with the stars.
    scene.harness.RunFor(25.0f);
    EXPECT_TRUE(scene.Asked("Popups/WinPopup"));
    ASSERT_FALSE(scene.screen->CurrentPopups.empty());
    EXPECT_NE(scene.screen->CurrentPopups.back()->GetComponent<WinPopup>(), nullptr);
    int score = scene.screen->GameLogic->GameState().Score;
    EXPECT_GE(score, scene.screen->levelInfo.Star1Score);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelScore(1), 0), score);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LevelStars(1), 0), scene.screen->StarsFor(score));
    EXPECT_GE(PlayerPrefs::GetInt(PrefKeys::NextLevel.Name, 0), 2);
}

}  // namespace
}  // namespace qy::test
