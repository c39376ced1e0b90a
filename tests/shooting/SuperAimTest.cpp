#include <gtest/gtest.h>

#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/shooting/ShootingScene.hpp"

namespace qy::test {
namespace {

float Alpha(GameObject* object) {
    if (auto* own = object->GetComponent<SpriteRenderer>()) return own->color.a;
    return object->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->color.a;
}

// Two full rows over six empty ones, so the board hangs high and a flat aim bounces off both
// walls and reaches a wall a third time before it meets a bubble.
class SuperAimTest : public ::testing::TestWithParam<float> {
  protected:
    ShootingScene scene;

    void SetUp() override {
        scene.Board({"RRRRRRRRRRR", "BBBBBBBBBB", ".", ".", ".", ".", ".", "."});
        // Yellow shots: nothing they touch bursts, so each stays where it settles.
        scene.StartLevel(10, {ColorBubbleType::Yellow});
    }

    void AimAndSettle() {
        scene.Aim(scene.shooter->ScreenPointForAngle(GetParam()));
        scene.harness.Frames(3);
    }

    Bubble* WaitForContact() {
        for (int i = 0; i < 300 && !scene.logic->lastTouchedBubble; ++i) scene.harness.Frames(1);
        return scene.logic->lastTouchedBubble.get();
    }
};

TEST_P(SuperAimTest, WithoutItTheLineStopsAtTheThirdWall) {
    AimAndSettle();
    ASSERT_GT(Alpha(scene.bounce2), 0.0f);
    EXPECT_EQ(Alpha(scene.ray3), 0.0f);
    EXPECT_EQ(Alpha(scene.bounce3), 0.0f);
    // The end marker stands on the third strip, below the board.
    Vector2 end = scene.endMarker->transform().position();
    EXPECT_NEAR(std::fabs(end.x), ShootingScene::kBounceX, 0.01f);
    EXPECT_LT(end.y, scene.tilePositions[1][0].y - ShootingScene::kTile);
    EXPECT_EQ(Alpha(scene.landing), 0.0f);
}

// With super aim the line draws its third bounce, mirrored like the first, and ends on the
// bubble the flight then stops at.
TEST_P(SuperAimTest, WithItTheLineShowsAThirdBounceToTheBubbleTheShotMeets) {
    scene.shooter->ApplySuperAim();
    AimAndSettle();
    ASSERT_GT(Alpha(scene.bounce2), 0.0f);
    EXPECT_GT(Alpha(scene.ray3), 0.0f);
    EXPECT_GT(Alpha(scene.bounce3), 0.0f);
    EXPECT_NEAR(scene.ray3->transform().rotation(), -scene.ray0->transform().rotation(), 1e-3f);
    EXPECT_NEAR(scene.ray3->transform().rotation(), scene.ray1->transform().rotation(), 1e-3f);
    // The third bounce is on the other wall from the second.
    float x2 = scene.bounce2->transform().position().x;
    float x3 = scene.bounce3->transform().position().x;
    EXPECT_LT(x2 * x3, 0.0f);
    // The line ends on the board, and the shot touches the bubble there (or the one beside
    // it its width reaches first) and settles in the cell the landing marker showed.
    Vector2 end = scene.endMarker->transform().position();
    EXPECT_GT(end.y, scene.tilePositions[1][0].y - ShootingScene::kTile);
    std::optional<LandingPrediction::Cell> predicted = scene.shooter->PredictLanding();
    ASSERT_TRUE(predicted.has_value());
    Bubble* shot = scene.Current();
    scene.harness.Release();
    EXPECT_EQ(Alpha(scene.ray3), 0.0f);
    EXPECT_EQ(Alpha(scene.bounce3), 0.0f);
    Bubble* touched = WaitForContact();
    ASSERT_NE(touched, nullptr);
    EXPECT_LT(Vector2::Distance(touched->transform().position(), end), ShootingScene::kTile);
    for (int i = 0; i < 200 && scene.logic->lastShotBubble.get() != shot; ++i)
        scene.harness.Frames(1);
    EXPECT_EQ(scene.level.GetTile(predicted->Row, predicted->Column), shot);
}

TEST_P(SuperAimTest, WithItTheLandingMarkerShowsThoughTheSwitchIsOff) {
    PlayerPrefs::SetInt(PrefKeys::LandingMarker.Name, 0);
    scene.shooter->ApplySuperAim();
    AimAndSettle();
    EXPECT_FALSE(scene.shooter->landingMarkerOn());
    ASSERT_GT(Alpha(scene.landing), 0.0f);
    std::optional<LandingPrediction::Cell> predicted = scene.shooter->PredictLanding();
    ASSERT_TRUE(predicted.has_value());
    EXPECT_LT(Vector2::Distance(scene.landing->transform().position(), predicted->Position), 1e-4f);
}

TEST_P(SuperAimTest, TurningToAStraightAimHidesTheThirdBounce) {
    scene.shooter->ApplySuperAim();
    AimAndSettle();
    ASSERT_GT(Alpha(scene.bounce3), 0.0f);
    scene.harness.DragTo(scene.shooter->ScreenPointForAngle(90.0f), 2);
    scene.harness.Frames(2);
    EXPECT_EQ(Alpha(scene.bounce2), 0.0f);
    EXPECT_EQ(Alpha(scene.bounce3), 0.0f);
    EXPECT_EQ(Alpha(scene.ray3), 0.0f);
    scene.shooter->IsNearWall();
    EXPECT_FALSE(scene.shooter->NearWall);
}

INSTANTIATE_TEST_SUITE_P(FlatAims, SuperAimTest, ::testing::Values(27.0f, 153.0f));

}  // namespace
}  // namespace qy::test
