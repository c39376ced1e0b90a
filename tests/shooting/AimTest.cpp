/*
 * Plays aiming gestures on a small board and checks the aim line, the shot and the colour of the
 * line. A press, drags and a release go through the harness as input; the shooter turns them into
 * a direction, shows rays, bounce markers and an end marker, and on release sends the loaded
 * bubble off. The tests read marker alpha for visibility and NumBubblesLeft to tell whether a shot
 * was taken. The near-wall and colour tables skip the gesture and call the shooter or
 * ChangeRayColor directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputState.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "tests/shooting/ShootingScene.hpp"

namespace qy::test {
namespace {

// Bounce markers carry their own sprite, while the rays keep theirs on children, so the first
// child stands for the whole ray. An object without its own renderer must have a child with one.
float Alpha(GameObject* object) {
    if (auto* own = object->GetComponent<SpriteRenderer>()) return own->color.a;
    return object->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->color.a;
}

class AimTest : public ::testing::Test {
  protected:
    ShootingScene scene;

    // Three staggered rows of 11, 10 and 11 bubbles and ten bubbles to shoot. The tests rely on
    // that ten: 9 left means one shot was taken, 10 means none.
    void SetUp() override {
        scene.Board({"RRRRRRRRRRR", "BBBBBBBBBB", "GGGGGGGGGGG"});
        scene.StartLevel(10);
    }

    // Plays frames until the shot has stopped against the board (or a time limit).
    // The board bubble the shot touched, once it has stopped (null after a time limit).
    Bubble* WaitForContact() {
        // Stops at the first touched bubble. The cap of 200 frames keeps a shot that touches
        // nothing from hanging the test; the caller then gets null and its comparison fails.
        for (int i = 0; i < 200 && !scene.logic->lastTouchedBubble; ++i) scene.harness.Frames(1);
        return scene.logic->lastTouchedBubble.get();
    }
};

struct AngleCase {
    float degrees;
    bool accepted;
};

class AimBandTest : public AimTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AimBandTest, DirectionsWithinTheBandShowTheLineAndOthersHideIt) {
    scene.Aim(scene.shooter->ScreenPointForAngle(GetParam().degrees));
    EXPECT_EQ(!scene.shooter->dotsHidden(), GetParam().accepted);
    EXPECT_EQ(Alpha(scene.ray0) > 0.0f, GetParam().accepted);
    scene.harness.Release();
    // The release is part of the check: an accepted direction uses up one bubble, and a refused
    // one leaves all ten.
    EXPECT_EQ(scene.queue->NumBubblesLeft, GetParam().accepted ? 9 : 10);
}

// Both limits are exclusive: 25 and 155 degrees are refused, while 25.01 and 154.99 are accepted.
// 10 and 170 show that the line stays hidden further out as well.
INSTANTIATE_TEST_SUITE_P(Edges, AimBandTest,
                         ::testing::Values(AngleCase{25.0f, false}, AngleCase{25.01f, true},
                                           AngleCase{90.0f, true}, AngleCase{154.99f, true},
                                           AngleCase{155.0f, false}, AngleCase{10.0f, false},
                                           AngleCase{170.0f, false}));

TEST_F(AimTest, ReleaseAfterAValidAimShootsAlongTheLastDirection) {
    Bubble* loaded = scene.Current();
    ASSERT_NE(loaded, nullptr);
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    scene.harness.Release();
    EXPECT_EQ(scene.Current(), nullptr);
    EXPECT_TRUE(loaded->shooting());
    EXPECT_EQ(scene.queue->NumBubblesLeft, 9);
    // The angle went to a screen point and back to a direction, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(Shooter::AimAngle(loaded->shootDir()), 80.0f, 0.05f);
    EXPECT_TRUE(scene.shooter->dotsHidden());
    EXPECT_TRUE(scene.screen->locked);
}

TEST_F(AimTest, APressBelowTheLauncherNeverAimsNorShoots) {
    Vector2 below = scene.LauncherScreen() - Vector2{0.0f, 150.0f};
    scene.harness.Press(below);
    // The drag ends at an angle that would be accepted on its own; the place where the press began
    // rules out the whole gesture.
    scene.harness.DragTo(scene.shooter->ScreenPointForAngle(80.0f), 4);
    EXPECT_TRUE(scene.shooter->dotsHidden());
    scene.harness.Release();
    EXPECT_NE(scene.Current(), nullptr);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
}

TEST_F(AimTest, DraggingBelowTheLauncherEndsTheGestureWithoutAShot) {
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    ASSERT_FALSE(scene.shooter->dotsHidden());
    // Unlike a press that starts below, this gesture had already shown a line. Leaving through the
    // bottom ends it, so the later release finds nothing to shoot.
    scene.harness.DragTo(scene.LauncherScreen() - Vector2{0.0f, 150.0f}, 2);
    EXPECT_TRUE(scene.shooter->dotsHidden());
    EXPECT_FALSE(scene.shooter->isMouseDown());
    scene.harness.Release();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
}

TEST_F(AimTest, APressOnABubbleNeverAimsDuringThatGesture) {
    // A bubble in the lowest of the three rows, pressed at its centre so that the press surely
    // lands on its collider.
    Bubble* board = scene.level.GetTile(2, 5);
    scene.harness.Press(scene.ToScreen(board->transform().position()));
    scene.harness.DragTo(scene.shooter->ScreenPointForAngle(80.0f), 4);
    EXPECT_TRUE(scene.shooter->dotsHidden());
    scene.harness.Release();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    // The next gesture, started off any collider, aims again.
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    EXPECT_FALSE(scene.shooter->dotsHidden());
}

TEST_F(AimTest, ATapWithoutAMoveDoesNotShoot) {
    // A point above the launcher, where a press may start an aim; only the missing move keeps this
    // from being a shot.
    scene.harness.Press(scene.LauncherScreen() + Vector2{0.0f, 130.0f});
    scene.harness.Release();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    EXPECT_NE(scene.Current(), nullptr);
}

// A mouse click so quick that the button goes down and up between two frames (a desktop
// mouse, no touches) is a tap: nothing stays pressed, so moving the mouse afterwards with the
// button up draws no line, and the goal panel comes back.
TEST_F(AimTest, AMouseClickWithinOneFrameLeavesNothingPressed) {
    // The events are pushed straight into the input state so that down and up fall into the same
    // frame.
    InputState& input = scene.harness.engine().input();
    Vector2 above = scene.LauncherScreen() + Vector2{0.0f, 130.0f};
    input.PushMouseMove(above);
    input.PushMouseButton(true);
    input.PushMouseButton(false);
    scene.harness.Frames(1);
    input.PushMouseMove(scene.shooter->ScreenPointForAngle(80.0f));
    scene.harness.Frames(3);
    EXPECT_FALSE(scene.shooter->isMouseDown());
    EXPECT_FALSE(scene.shooter->isUserPressing());
    EXPECT_TRUE(scene.shooter->dotsHidden());
    EXPECT_FALSE(scene.shooter->IsHideFades);
    // The next drag aims and shoots once, on its own release.
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    EXPECT_FALSE(scene.shooter->dotsHidden());
    scene.harness.Release();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 9);
}

TEST_F(AimTest, AStraightAimEndsOnTheBubbleItPointsAt) {
    Bubble* target = scene.level.GetTile(2, 5);
    scene.Aim(scene.shooter->ScreenPointToward(target->transform().position()));
    Vector2 end = scene.endMarker->transform().position();
    // The marker ends near the centre of the bubble, not exactly on it, so a distance is checked.
    // Both bounce markers must be invisible on a straight line.
    EXPECT_LT(Vector2::Distance(end, target->transform().position()), 0.39f);
    EXPECT_EQ(Alpha(scene.bounce1), 0.0f);
    EXPECT_EQ(Alpha(scene.bounce2), 0.0f);
    scene.harness.Release();
    EXPECT_EQ(WaitForContact(), target);
}

struct BounceCase {
    float degrees;
    int bounces;
};

class AimBounceTest : public AimTest, public ::testing::WithParamInterface<BounceCase> {};

// The flight turns at the screen edges like the line at its strips, so the bubble that stops
// the shot is the one under the end marker.
TEST_P(AimBounceTest, TheShotStopsAtTheBubbleUnderTheEndMarker) {
    scene.Aim(scene.shooter->ScreenPointForAngle(GetParam().degrees));
    ASSERT_FALSE(scene.shooter->dotsHidden());
    scene.harness.Frames(3);
    EXPECT_EQ(Alpha(scene.bounce1) > 0.0f, GetParam().bounces >= 1);
    EXPECT_EQ(Alpha(scene.bounce2) > 0.0f, GetParam().bounces >= 2);
    Vector2 end = scene.endMarker->transform().position();
    // The last visible bounce marker is where the final segment starts, so from there to the end
    // marker gives the direction in which the line arrives.
    GameObject* last = GetParam().bounces >= 2 ? scene.bounce2 : scene.bounce1;
    Vector2 along = (end - last->transform().position()).normalized();
    // Probes 0.05 units past the end marker, so that the point falls inside the bubble the line
    // meets and not just short of its edge. The bubble is looked up before the release, while the
    // board is unchanged.
    Collider2D* under = Physics2D::OverlapPoint(end + along * 0.05f);
    ASSERT_NE(under, nullptr);
    Bubble* expected = under->gameObject().GetComponent<Bubble>();
    ASSERT_NE(expected, nullptr);
    scene.harness.Release();
    EXPECT_EQ(WaitForContact(), expected);
}

// The angles lie on both sides of 90 degrees, so each screen edge gets the first bounce in turn.
// Flatter aims turn twice, steeper ones once.
INSTANTIATE_TEST_SUITE_P(Bounces, AimBounceTest,
                         ::testing::Values(BounceCase{60.0f, 1}, BounceCase{125.0f, 1},
                                           BounceCase{30.0f, 2}, BounceCase{150.0f, 2}));

TEST_F(AimTest, TheSecondBounceSegmentRunsParallelToTheFirst) {
    scene.Aim(scene.shooter->ScreenPointForAngle(30.0f));
    scene.harness.Frames(3);
    ASSERT_GT(Alpha(scene.bounce2), 0.0f);
    // A bounce off a vertical edge mirrors the direction, which flips the sign of the ray's
    // rotation. The second bounce flips it back: r, then -r, then r again.
    EXPECT_NEAR(scene.ray2->transform().rotation(), scene.ray0->transform().rotation(), 1e-3f);
    EXPECT_NEAR(scene.ray1->transform().rotation(), -scene.ray0->transform().rotation(), 1e-3f);
}

TEST_F(AimTest, TurningFromTwoBouncesToADirectAimHidesTheSecondBounce) {
    scene.Aim(scene.shooter->ScreenPointForAngle(30.0f));
    scene.harness.Frames(3);
    ASSERT_GT(Alpha(scene.bounce2), 0.0f);
    scene.harness.DragTo(scene.shooter->ScreenPointForAngle(90.0f), 2);
    scene.harness.Frames(2);
    EXPECT_EQ(Alpha(scene.bounce1), 0.0f);
    EXPECT_EQ(Alpha(scene.bounce2), 0.0f);
    // Called directly to show that markers left over from the earlier aim no longer count once
    // their alpha is 0.
    scene.shooter->IsNearWall();
    EXPECT_FALSE(scene.shooter->NearWall);
}

struct NearWallCase {
    Vector2 endFromBounce;
    bool nearWall;
};

class NearWallTest : public AimTest, public ::testing::WithParamInterface<NearWallCase> {};

TEST_P(NearWallTest, TheEndMarkerCloseAboveTheLastBounceMakesANearWallShot) {
    Vector2 bounce{4.1f, 2.0f};
    // Markers are placed by hand so that the offset is exact: with {-0.1, 0.2} the end marker sits
    // at (4.0, 2.2). The alpha of 1 matters, since an invisible bounce marker is ignored.
    scene.bounce1->transform().SetPosition(bounce);
    scene.bounce1->GetComponent<SpriteRenderer>()->color.a = 1.0f;
    scene.endMarker->transform().SetPosition(bounce + GetParam().endFromBounce);
    scene.shooter->IsNearWall();
    EXPECT_EQ(scene.shooter->NearWall, GetParam().nearWall);
}

// The rows enclose the limits: 0.2 above the bounce still counts and 0.31 does not, while 3 units
// below it counts too. Sideways, 0.1 is near enough and 0.29 is not.
INSTANTIATE_TEST_SUITE_P(Offsets, NearWallTest,
                         ::testing::Values(NearWallCase{{-0.1f, 0.2f}, true},
                                           NearWallCase{{-0.1f, -3.0f}, true},
                                           NearWallCase{{-0.1f, 0.31f}, false},
                                           NearWallCase{{-0.29f, 0.1f}, false}));

TEST_F(AimTest, NoVisibleBounceMarkerMeansNoNearWallShot) {
    scene.endMarker->transform().SetPosition({4.0f, 2.0f});
    scene.shooter->IsNearWall();
    EXPECT_FALSE(scene.shooter->NearWall);
}

TEST_F(AimTest, TheLineTakesTheLoadedBubblesColourOncePerAppearance) {
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    auto* first = scene.ray0->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    std::string name = scene.Current()->gameObject().name();
    // The table is searched by the name of the loaded object. It holds colours from 0 to 255 and
    // the sprite from 0 to 1, so the sprite is scaled up and may differ by half a step.
    for (const auto& entry : ChangeRayColor::kColors)
        if (entry.bubbleName == name) {
            EXPECT_NEAR(first->color.r * 255.0f, static_cast<float>(entry.rgb[0]), 0.5f);
            EXPECT_NEAR(first->color.g * 255.0f, static_cast<float>(entry.rgb[1]), 0.5f);
            EXPECT_NEAR(first->color.b * 255.0f, static_cast<float>(entry.rgb[2]), 0.5f);
        }
    // Both flags are down again after the tint, so the colour is not applied anew on each frame of
    // the same line.
    EXPECT_FALSE(scene.shooter->CanChangeRayColor);
    EXPECT_FALSE(scene.rayColor->ChangeColorOrNot);
}

struct ColourCase {
    const char* name;
    int r, g, b;
    bool special;
};

class RayColourTest : public AimTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(RayColourTest, EachBubbleNameTintsTheLine) {
    auto* second = scene.ray1->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    // An unusual alpha that the tint must leave alone on this ray, because alpha carries the
    // visibility of the line. The first ray is expected at full alpha instead.
    second->color.a = 0.25f;
    scene.rayColor->ChangeColor(std::string_view(GetParam().name));
    auto* first = scene.ray0->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    EXPECT_NEAR(first->color.r * 255.0f, static_cast<float>(GetParam().r), 0.5f);
    EXPECT_NEAR(first->color.g * 255.0f, static_cast<float>(GetParam().g), 0.5f);
    EXPECT_NEAR(first->color.b * 255.0f, static_cast<float>(GetParam().b), 0.5f);
    EXPECT_EQ(first->color.a, 1.0f);
    EXPECT_EQ(second->color.a, 0.25f);
    EXPECT_EQ(scene.rayColor->ChangeColorOrNot, GetParam().special);
}

// The tint comes from the table and need not look like the name: BlackBubble gives 164, 255, 241.
// EnergyBubble is the one row here that leaves ChangeColorOrNot set.
INSTANTIATE_TEST_SUITE_P(Table, RayColourTest,
                         ::testing::Values(ColourCase{"YellowBubble(Clone)", 255, 229, 54, false},
                                           ColourCase{"BlackBubble(Clone)", 164, 255, 241, false},
                                           ColourCase{"OrangeBubble(Clone)", 255, 112, 236, false},
                                           ColourCase{"BrownBubble(Clone)", 255, 134, 25, false},
                                           ColourCase{"EnergyBubble(Clone)", 255, 255, 255, true}));

TEST_F(AimTest, NoAimWhileTheShooterIsClosedOrTheControllerRefuses) {
    scene.shooter->CanInput = false;
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    EXPECT_TRUE(scene.shooter->dotsHidden());
    scene.harness.Release();
    // Input is opened again before the popup is set, so the second gesture can be refused only by
    // the controller. The count at the end covers both releases.
    scene.shooter->CanInput = true;
    scene.screen->popupOpen = true;
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    EXPECT_TRUE(scene.shooter->dotsHidden());
    scene.harness.Release();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
}

}  // namespace
}  // namespace qy::test
