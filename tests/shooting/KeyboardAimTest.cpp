/*
 * Drives the launcher aim from the keyboard and checks the angle, the aim line and the shot count
 * that result. The fixture loads a three-row board and a ten-shot level, so a count of 9 means
 * that exactly one shot went out. The angle is in degrees: 90 is the starting aim, the right arrow
 * lowers it and the left arrow raises it.
 */
#include <gtest/gtest.h>

#include "tests/shooting/ShootingScene.hpp"

namespace qy::test {
namespace {

class KeyboardAimTest : public ::testing::Test {
  protected:
    ShootingScene scene;

    void SetUp() override {
        scene.Board({"RRRRRRRRRRR", "BBBBBBBBBB", "GGGGGGGGGGG"});
        scene.StartLevel(10);
    }

    // The extra frame gives the key-up a frame of its own before a test reads the angle or presses
    // something else.
    void Hold(KeyCode key, float seconds) {
        scene.harness.KeyDown(key);
        scene.harness.RunFor(seconds);
        scene.harness.KeyUp(key);
        scene.harness.Frames(1);
    }
};

TEST_F(KeyboardAimTest, ArrowsTurnTheAimAndSpaceShootsAlongIt) {
    Bubble* loaded = scene.Current();
    Hold(KeyCode::RightArrow, 0.5f);
    EXPECT_NEAR(scene.keys->angle(), 90.0f - 0.5f * KeyboardAim::kTurnSpeed, 2.0f);
    EXPECT_FALSE(scene.shooter->dotsHidden());
    float angle = scene.keys->angle();
    scene.harness.TapKey(KeyCode::Space);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 9);
    ASSERT_TRUE(loaded->shooting());
    EXPECT_NEAR(Shooter::AimAngle(loaded->shootDir()), angle, 0.01f);
    EXPECT_TRUE(scene.shooter->dotsHidden());
}

TEST_F(KeyboardAimTest, ShiftTurnsInFineStepsAndEnterShoots) {
    scene.harness.KeyDown(KeyCode::LeftShift);
    Hold(KeyCode::LeftArrow, 1.0f);
    scene.harness.KeyUp(KeyCode::LeftShift);
    EXPECT_NEAR(scene.keys->angle(), 90.0f + KeyboardAim::kFineTurnSpeed, 0.5f);
    scene.harness.TapKey(KeyCode::Return);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 9);
}

TEST_F(KeyboardAimTest, TheKeysStopInsideTheBandAndTheLineStaysUp) {
    Hold(KeyCode::RightArrow, 2.0f);
    EXPECT_FLOAT_EQ(scene.keys->angle(), scene.shooter->MaxAngle + KeyboardAim::kEdgeMargin);
    EXPECT_FALSE(scene.shooter->dotsHidden());
    // Twice the first hold, because the aim now has to cross the whole band instead of the half
    // from 90 to the right edge.
    Hold(KeyCode::LeftArrow, 4.0f);
    EXPECT_FLOAT_EQ(scene.keys->angle(),
                    180.0f - scene.shooter->MaxAngle - KeyboardAim::kEdgeMargin);
    EXPECT_FALSE(scene.shooter->dotsHidden());
}

TEST_F(KeyboardAimTest, AFirstSpaceOnlyShowsTheLine) {
    scene.harness.TapKey(KeyCode::Space);
    EXPECT_FALSE(scene.shooter->dotsHidden());
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    scene.harness.TapKey(KeyCode::Space);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 9);
}

TEST_F(KeyboardAimTest, TabSwapsTheLauncherAndTheNextBubble) {
    Bubble* next = scene.Secondary();
    scene.harness.TapKey(KeyCode::Tab);
    scene.harness.RunFor(0.4f);
    EXPECT_EQ(scene.Primary(), next);
}

TEST_F(KeyboardAimTest, KeysDoNothingWhileTheControllerRefuses) {
    scene.screen->popupOpen = true;
    Hold(KeyCode::RightArrow, 0.3f);
    scene.harness.TapKey(KeyCode::Space);
    // Two taps are needed here: even an accepted first Space only raises the line, so one tap
    // could not show that shooting is refused.
    scene.harness.TapKey(KeyCode::Space);
    EXPECT_TRUE(scene.shooter->dotsHidden());
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
}

}  // namespace
}  // namespace qy::test
