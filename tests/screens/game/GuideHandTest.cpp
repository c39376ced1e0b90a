// The guiding hand of levels 1 and 2 draws the aim line for the player until the first press.
// That line is the hand's, not the player's: the press that ends the guide must shoot only
// along an aim the player made in that press, or not at all.
#include <gtest/gtest.h>

#include <functional>

#include "level/bubbles/Bubble.hpp"
#include "platform/input/InputState.hpp"
#include "platform/render/Camera.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

struct GuideScene : GameSceneFixture {
    explicit GuideScene(int level) : GameSceneFixture(level) {}

    bool WaitForTurn() {
        for (int i = 0; i < 600; ++i) {
            if (screen->CanPlayerShoot() && screen->PlayerBubbles->currentBubble &&
                !screen->PlayerBubbles->ISChangingBubble)
                return true;
            harness.Frames(1);
        }
        return false;
    }
    Vector2 LauncherScreen() {
        return Camera::main()->WorldToScreenPoint(screen->Shooter->transform().position());
    }
    Vector2 BoardBubbleScreen() {
        for (int c = 0; c < screen->level.WidthOf(2); ++c)
            if (Bubble* b = screen->level.GetTile(2, c))
                return Camera::main()->WorldToScreenPoint(b->transform().position());
        return {};
    }
};

struct FirstPress {
    const char* name;
    // Plays the player's first gesture of the level.
    std::function<void(GuideScene&)> play;
    bool shoots;
};

TEST(GuideHandTest, OnlyThePlayersOwnAimShootsWhenTheFirstPressEndsTheGuide) {
    const FirstPress cases[] = {
        {"tap on a board bubble",
         [](GuideScene& s) {
             s.harness.Press(s.BoardBubbleScreen());
             s.harness.Release();
         },
         false},
        {"press below the launcher",
         [](GuideScene& s) {
             s.harness.Press(s.LauncherScreen() + Vector2{120.0f, -40.0f});
             s.harness.Release();
         },
         false},
        {"click quicker than a frame above the launcher",
         [](GuideScene& s) {
             InputState& input = s.harness.engine().input();
             input.PushMouseMove(s.LauncherScreen() + Vector2{0.0f, 130.0f});
             input.PushMouseButton(true);
             input.PushMouseButton(false);
             s.harness.Frames(1);
         },
         false},
        {"drag to 60 degrees",
         [](GuideScene& s) {
             s.harness.Press(s.LauncherScreen() + Vector2{0.0f, 60.0f});
             s.harness.DragTo(s.screen->Shooter->ScreenPointForAngle(60.0f), 4);
             s.harness.Release();
         },
         true},
    };
    for (int level : {1, 2}) {
        for (const FirstPress& c : cases) {
            SCOPED_TRACE(std::to_string(level) + ": " + c.name);
            GuideScene scene(level);
            ASSERT_TRUE(scene.WaitForTurn());
            Shooter& shooter = *scene.screen->Shooter;
            PlayerBubbles& queue = *scene.screen->PlayerBubbles;
            ASSERT_TRUE(shooter.IsLvLead);
            // The hand has drawn its line (straight up on level 2).
            scene.harness.Frames(10);
            ASSERT_FALSE(shooter.dotsHidden());
            const int before = queue.NumBubblesLeft;

            c.play(scene);
            scene.harness.Frames(2);
            EXPECT_FALSE(shooter.IsLvLead);
            EXPECT_EQ(queue.NumBubblesLeft, c.shoots ? before - 1 : before);
            if (c.shoots) {
                EXPECT_NEAR(Shooter::AimAngle(queue.LastShotDir), 60.0f, 1.0f);
            } else {
                EXPECT_NE(queue.currentBubble.get(), nullptr);
                EXPECT_TRUE(shooter.dotsHidden());
            }
        }
    }
}

}  // namespace
}  // namespace qy::test
