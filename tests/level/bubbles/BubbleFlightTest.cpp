#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/TrailRenderer.hpp"
#include "tests/level/BubbleScene.hpp"

namespace qy::test {
namespace {

constexpr float kScreenHalfWidth = 4.5f;  // 8 * 1080 / 1920
constexpr float kStep = 14.0f * 0.02f;    // distance flown per physics step

class BubbleFlightTest : public ::testing::Test {
  protected:
    BubbleScene scene;
    MessageLog boosterSwitch;

    void SetUp() override {
        MessageCenter::AddMsgListener("ChangeCanUseBooster", &boosterSwitch, &MessageLog::On);
    }
};

TEST_F(BubbleFlightTest, ShotReversesAtEachScreenEdgeAndPlaysReturnEachTime) {
    scene.MakeTopLine(50.0f);
    ColorBubble* shot = scene.Colour(ColorBubbleType::Red, {0.0f, -6.0f});
    float half = shot->spriteRenderer()->bounds().width * 0.5f;
    ASSERT_FLOAT_EQ(half, 0.4f);
    shot->Shoot({1.0f, 0.05f}, false, {0.0f, 40.0f});

    int flips = 0;
    float lastDirX = shot->shootDir().x;
    for (int frame = 0; frame < 150; ++frame) {
        float before = shot->transform().position().x;
        scene.harness.Frames(1);
        float x = shot->transform().position().x;
        if (shot->shootDir().x != lastDirX) {
            ++flips;
            // It turned on the step its edge reached the screen's edge, not earlier, and the
            // part of that step beyond the edge was folded back inside: it turned exactly at
            // the edge, as the aim line bounces.
            float turn = kScreenHalfWidth - half;
            float step = std::fabs(lastDirX) * shot->Speed * 0.02f;
            EXPECT_LT(std::fabs(before), turn) << "frame " << frame;
            EXPECT_GE(std::fabs(before) + step, turn) << "frame " << frame;
            EXPECT_NEAR(std::fabs(x), 2.0f * turn - (std::fabs(before) + step), 1e-4f)
                << "frame " << frame;
            EXPECT_EQ(shot->shootDir().x, -lastDirX);
            lastDirX = shot->shootDir().x;
        }
        EXPECT_EQ(scene.SoundsNamed("return"), static_cast<std::size_t>(flips));
    }
    EXPECT_GE(flips, 3);  // right, left, right again
    EXPECT_TRUE(shot->shooting());
    EXPECT_TRUE(scene.logic->shotCalls().empty());
}

struct ArmingCase {
    const char* name;
    bool nearWall;
    float landingOffsetX;  // predicted landing point beside the flight line
    float expectedDistance;
    bool arms;
};

class BubbleArmingTest : public BubbleFlightTest,
                         public ::testing::WithParamInterface<ArmingCase> {};

// A shot flies straight up; the collider comes on at the first step within both arming
// distances of the predicted landing point, and stays off while either is exceeded.
TEST_P(BubbleArmingTest, ColliderComesOnOnlyWithinTheArmingDistances) {
    const ArmingCase& c = GetParam();
    scene.MakeTopLine(50.0f);
    ColorBubble* shot = scene.Colour(ColorBubbleType::Red, {0.0f, -6.0f});
    Vector2 landing{c.landingOffsetX, 2.0f};
    shot->Shoot({0.0f, 1.0f}, c.nearWall, landing);
    EXPECT_FALSE(shot->circleCollider()->enabled());

    bool armed = false;
    for (int frame = 0; frame < 40 && !armed; ++frame) {
        scene.harness.Frames(1);
        Vector2 pos = shot->transform().position();
        float distance = (pos - landing).magnitude();
        bool within = distance <= c.expectedDistance &&
                      std::fabs(pos.x - landing.x) <= (c.nearWall ? 0.25f : 0.4f);
        EXPECT_EQ(shot->circleCollider()->enabled(), within) << "distance " << distance;
        if (shot->circleCollider()->enabled()) {
            armed = true;
            EXPECT_GT(distance + 0.0f, c.expectedDistance - kStep);  // the first chance
        }
    }
    EXPECT_EQ(armed, c.arms);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, BubbleArmingTest,
    ::testing::Values(ArmingCase{"Open", false, 0.0f, 0.38f, true},
                      ArmingCase{"NearWall", true, 0.0f, 0.5f, true},
                      ArmingCase{"OpenBesideTheLine", false, 0.3f, 0.38f, true},
                      ArmingCase{"NearWallBesideTheLine", true, 0.3f, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleFlightTest, ShotPassesThroughTheBoardUntilArmedAndOnlyTheFlyingBubbleReacts) {
    scene.MakeTopLine(50.0f);
    // Board bubbles on the flight line before the landing point, and a neighbour pair that
    // touch each other (as neighbours on the board do).
    ColorBubble* passed = scene.Colour(ColorBubbleType::Blue, {0.0f, -2.0f});
    ColorBubble* target = scene.Colour(ColorBubbleType::Green, {0.0f, 2.68f});
    ColorBubble* beside = scene.Colour(ColorBubbleType::Green, {0.728f, 2.68f});
    scene.harness.Frames(2);
    ColorBubble* shot = scene.Colour(ColorBubbleType::Red, {0.0f, -6.0f});
    shot->Shoot({0.0f, 1.0f}, false, {0.0f, 2.0f});

    for (int frame = 0; frame < 40 && shot->shooting(); ++frame) scene.harness.Frames(1);

    ASSERT_FALSE(shot->shooting());
    ASSERT_EQ(scene.logic->shotCalls().size(), 1u);
    const auto& call = scene.logic->shotCalls()[0];
    EXPECT_EQ(call.kind, RecordingResolver::ShotCall::Kind::Matches);
    EXPECT_EQ(call.shot.get(), shot);
    EXPECT_EQ(call.touched.get(), target);
    EXPECT_LT(std::fabs(shot->transform().position().y - 2.0f), 0.38f);
    EXPECT_FALSE(passed->shooting());
    EXPECT_FALSE(beside->shooting());
    EXPECT_EQ(boosterSwitch.Flags(), (std::vector<bool>{false, true}));
    scene.harness.Frames(5);
    EXPECT_EQ(scene.logic->shotCalls().size(), 1u);
}

TEST_F(BubbleFlightTest, ShotWithinReachOfTheTopLineGoesToTheTopRowOnce) {
    const float topLineY = 3.0f;
    scene.MakeTopLine(topLineY);
    // The bubble's own controller is not the one the level controller holds: a top-row hit
    // goes to the level controller's.
    auto* own = GameObject::Create("OtherRules")->AddComponent<RecordingResolver>();
    ColorBubble* shot = scene.Colour(ColorBubbleType::Red, {0.0f, -6.0f});
    shot->GameLogic = own;
    shot->Shoot({0.0f, 1.0f}, false, {3.0f, 20.0f});  // never armed by the prediction
    EXPECT_FLOAT_EQ(shot->TopLineY, topLineY);

    float lastY = shot->transform().position().y;
    for (int frame = 0; frame < 60 && shot->shooting(); ++frame) {
        lastY = shot->transform().position().y;
        scene.harness.Frames(1);
    }
    ASSERT_FALSE(shot->shooting());
    float y = shot->transform().position().y;
    EXPECT_LE(topLineY - y, Bubble::kTopLineReach);
    EXPECT_GT(topLineY - lastY, Bubble::kTopLineReach);
    ASSERT_EQ(scene.logic->shotCalls().size(), 1u);
    EXPECT_EQ(scene.logic->shotCalls()[0].kind, RecordingResolver::ShotCall::Kind::TopRow);
    EXPECT_EQ(scene.logic->shotCalls()[0].shot.get(), shot);
    EXPECT_TRUE(own->shotCalls().empty());
    EXPECT_TRUE(shot->circleCollider()->enabled());
    EXPECT_EQ(boosterSwitch.Flags(), (std::vector<bool>{false, true}));
}

TEST_F(BubbleFlightTest, ShootingBubblesCarryATrailThatRunsOnlyUntilArmed) {
    scene.MakeTopLine(50.0f);
    ColorBubble* shot = scene.Colour(ColorBubbleType::Red, {0.0f, -6.0f});
    auto* trail = shot->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting);
    shot->Shoot({0.0f, 1.0f}, false, {0.0f, 2.0f});
    EXPECT_TRUE(trail->emitting);
    while (!shot->circleCollider()->enabled()) scene.harness.Frames(1);
    EXPECT_FALSE(trail->emitting);
}

}  // namespace
}  // namespace qy::test
