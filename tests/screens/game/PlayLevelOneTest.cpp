// Level 1 from the scene's start to the win, played like a person plays it: a press above the
// launcher, a drag to where the aim should point, a release. The test picks its targets the
// way a beginner would (the lowest bubble of the loaded colour it can see) and asks the shooter
// only for the screen point that aims at that bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/bubbles/ColorBubble.hpp"
#include "platform/render/Camera.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "shooting/KeyboardAim.hpp"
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

// The same level won from the keyboard alone, as on a desktop without touching the mouse: the
// arrows turn the aim (Shift for the last fine steps), Space or Enter shoots. The first key
// ends the guiding hand.
TEST(PlayLevelOne, FromTheSceneStartToTheWinByKeysAlone) {
    LevelOne scene;
    ASSERT_NE(scene.screen, nullptr);
    GameObject* holder = GameObject::Find("KeyboardAim");
    ASSERT_NE(holder, nullptr);
    KeyboardAim* keys = holder->GetComponent<KeyboardAim>();
    ASSERT_NE(keys, nullptr);
    Shooter& shooter = *scene.screen->Shooter;
    PlayerBubbles& queue = *scene.screen->PlayerBubbles;
    ASSERT_TRUE(scene.WaitForTurn());
    ASSERT_TRUE(shooter.IsLvLead);

    // Holds an arrow until the aim is within the tolerance of the angle; false if it never is.
    auto turnTo = [&](float target, bool fine, float tolerance) {
        if (fine) scene.harness.KeyDown(KeyCode::LeftShift);
        for (int frame = 0; frame < 600; ++frame) {
            float off = target - keys->angle();
            if (std::fabs(off) <= tolerance) break;
            KeyCode key = off > 0.0f ? KeyCode::LeftArrow : KeyCode::RightArrow;
            scene.harness.KeyDown(key);
            scene.harness.Frames(1);
            scene.harness.KeyUp(key);
        }
        if (fine) scene.harness.KeyUp(KeyCode::LeftShift);
        scene.harness.Frames(1);
        return std::fabs(target - keys->angle()) <= tolerance;
    };

    int shots = 0;
    while (scene.WaitForTurn() && shots < 20) {
        ColorBubble* loaded = scene.Loaded();
        Bubble* target = scene.Target(loaded->Type);
        ASSERT_NE(target, nullptr);
        float angle =
            Shooter::AimAngle(target->transform().position() - shooter.transform().position());
        angle = std::clamp(angle, shooter.MaxAngle + 1.0f, 180.0f - shooter.MaxAngle - 1.0f);
        ASSERT_TRUE(turnTo(angle, false, 1.5f));
        ASSERT_TRUE(turnTo(angle, true, 0.2f));
        // The board may still be settling (a late scroll holds the input for a moment), and
        // when the aim needed no turn the first Space only brings the line up.
        ASSERT_TRUE(scene.WaitForTurn());
        if (shooter.dotsHidden()) scene.harness.TapKey(KeyCode::Space);
        EXPECT_FALSE(shooter.IsLvLead);
        EXPECT_FALSE(shooter.dotsHidden());
        int before = queue.NumBubblesLeft;
        scene.harness.TapKey(shots % 2 == 0 ? KeyCode::Space : KeyCode::Return);
        scene.harness.Frames(2);
        ASSERT_EQ(queue.NumBubblesLeft, before - 1) << "shot " << shots;
        ++shots;
    }
    EXPECT_TRUE(scene.screen->GameLogic->GameWon()) << "after " << shots << " shots";
    EXPECT_EQ(shooter.LeadPopup.get(), nullptr);
    scene.harness.RunFor(25.0f);
    EXPECT_TRUE(scene.Asked("Popups/WinPopup"));
    EXPECT_GE(PlayerPrefs::GetInt(PrefKeys::NextLevel.Name, 0), 2);
}

}  // namespace
}  // namespace qy::test
