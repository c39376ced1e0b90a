/*
 * Compares the landing marker and its prediction with the cell in which a real shot ends up. Each
 * angle case switches the marker on through its preference, aims, stores the prediction, releases
 * and then looks the bubble up in the level grid. The board's lowest row has gaps at columns 2 and
 * 8, so the underside that the shots meet is uneven.
 */
#include <gtest/gtest.h>

#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/shooting/ShootingScene.hpp"

namespace qy::test {
namespace {

class LandingMarkerTest : public ::testing::Test {
  protected:
    ShootingScene scene;

    void SetUp() override {
        scene.Board({"RRRRRRRRRRR", "BBBBB.BBBB", "GG.GGGGG.GG"});
        scene.StartLevel(10);
    }

    float MarkerAlpha() { return scene.landing->GetComponent<SpriteRenderer>()->color.a; }

    // The cell the shot was put in by the rules, once it has settled.
    std::optional<std::pair<int, int>> SettledCell(Bubble* shot) {
        // A shot counts as settled only when it has stopped flying and the rules have recorded it
        // as the last one; the limit of 200 frames keeps a shot that never lands from hanging the
        // test.
        for (int i = 0; i < 200; ++i) {
            scene.harness.Frames(1);
            if (!shot->shooting() && scene.logic->lastShotBubble.get() == shot) break;
        }
        // The search is by pointer, so a bubble that is not in the grid gives nullopt and not a
        // wrong cell.
        for (int r = 0; r < scene.level.Rows; ++r)
            for (int c = 0; c < scene.level.WidthOf(r); ++c)
                if (scene.level.GetTile(r, c) == shot) return std::pair{r, c};
        return std::nullopt;
    }
};

TEST_F(LandingMarkerTest, TheMarkerIsOffUntilThePlayerSwitchesItOn) {
    scene.Aim(scene.shooter->ScreenPointForAngle(80.0f));
    EXPECT_FALSE(scene.shooter->landingMarkerOn());
    EXPECT_EQ(MarkerAlpha(), 0.0f);
}

class LandingMarkerAngleTest : public LandingMarkerTest,
                               public ::testing::WithParamInterface<float> {};

// Straight, off one wall and off both: the marker stands on the cell the shot settles in.
TEST_P(LandingMarkerAngleTest, TheMarkerShowsTheCellTheShotSettlesIn) {
    PlayerPrefs::SetInt(PrefKeys::LandingMarker.Name, 1);
    Bubble* shot = scene.Current();
    scene.Aim(scene.shooter->ScreenPointForAngle(GetParam()));
    ASSERT_GT(MarkerAlpha(), 0.0f);
    // Taken before the release, while the board is still the one the player aims at.
    std::optional<LandingPrediction::Cell> predicted = scene.shooter->PredictLanding();
    ASSERT_TRUE(predicted.has_value());
    EXPECT_LT(Vector2::Distance(scene.landing->transform().position(), predicted->Position), 1e-4f);
    scene.harness.Release();
    EXPECT_EQ(MarkerAlpha(), 0.0f);
    auto settled = SettledCell(shot);
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(settled->first, predicted->Row);
    EXPECT_EQ(settled->second, predicted->Column);
}

INSTANTIATE_TEST_SUITE_P(Paths, LandingMarkerAngleTest,
                         ::testing::Values(88.0f, 97.0f, 60.0f, 125.0f, 30.0f, 150.0f));

TEST_F(LandingMarkerTest, TheHarnessFindsAnAimForACellAndTheShotSettlesThere) {
    Bubble* shot = scene.Current();
    std::optional<Vector2> point = scene.harness.AimPointForCell(3, 4);
    ASSERT_TRUE(point.has_value());
    ASSERT_TRUE(scene.harness.ShootAt(*point));
    auto settled = SettledCell(shot);
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(*settled, (std::pair{3, 4}));
}

TEST_F(LandingMarkerTest, ACellNoAimReachesHasNoAimPoint) {
    // Inside the board, behind its full top rows.
    EXPECT_FALSE(scene.harness.AimPointForCell(0, 5).has_value());
    // The search must not leave its trial aim on screen.
    EXPECT_TRUE(scene.shooter->dotsHidden());
}

}  // namespace
}  // namespace qy::test
