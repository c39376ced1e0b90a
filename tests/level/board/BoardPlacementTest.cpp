#include "level/board/BoardPlacement.hpp"

#include <gtest/gtest.h>

#include "level/board/LevelUtils.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// A 540 x 960 screen and a camera standing at (0, 1).
struct PlacementScene {
    test::GameHarness harness{test::GameHarness::Options{.screenWidth = 540, .screenHeight = 960}};
    Camera* camera = nullptr;
    PlacementScene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0.0f, 1.0f});
        camera = cam->AddComponent<Camera>();
    }
};

TEST(BoardPlacement, MeasuresTheBoardFromTheTileAsLoaded) {
    ScreenLayoutInfo layout = BoardPlacement::Measure(0.8f, 0.7f, 6, 10);
    EXPECT_FLOAT_EQ(layout.TotalWidth, 0.8f * 10 * 0.91f);
    EXPECT_FLOAT_EQ(layout.TotalHeight, 0.7f * 6 * 0.85f);
    EXPECT_FLOAT_EQ(layout.BaseLineY, 0.0f);
}

TEST(BoardPlacement, TheFittedCameraShowsTheBoardWidthPlusTwoPercent) {
    PlacementScene scene;
    ScreenLayoutInfo layout = BoardPlacement::Measure(0.8f, 0.8f, 6, 10);
    BoardPlacement::FitCamera(*scene.camera, layout);
    EXPECT_FLOAT_EQ(scene.camera->ViewRect().width, layout.TotalWidth * 1.02f);
    // The base line is the 60 % line of the screen seen by the fitted camera at y = 1.
    float half = scene.camera->orthographicSize;
    EXPECT_NEAR(layout.BaseLineY, 1.0f - half + 2.0f * half * 0.6f, 1e-4f);
}

TEST(BoardPlacement, TheBoardIsCentredAndItsLowestRowStandsOnTheBaseLine) {
    PlacementScene scene;
    const int rows = 6, columns = 10;
    ScreenLayoutInfo layout = BoardPlacement::Measure(0.8f, 0.8f, rows, columns);
    BoardPlacement::FitCamera(*scene.camera, layout);
    auto positions = BoardPlacement::TilePositions(layout, rows, columns);
    ASSERT_EQ(positions.size(), 6u);
    EXPECT_EQ(positions[0].size(), 10u);
    EXPECT_EQ(positions[1].size(), 9u);
    // Row 0 spans the middle: its two ends mirror each other about the camera's x.
    EXPECT_NEAR(positions[0].front().x, -positions[0].back().x, 1e-4f);
    // Odd rows sit half a tile to the right.
    EXPECT_NEAR(positions[1][0].x - positions[0][0].x, 0.4f, 1e-4f);
    // One row below the last authored row is the base line: rows step 0.85 tile down from
    // the top, which stands TotalHeight above the base line.
    EXPECT_NEAR(positions[5][0].y, layout.BaseLineY + layout.TotalHeight - 5 * 0.8f * 0.85f, 1e-4f);
    EXPECT_NEAR(positions[5][0].y - layout.BaseLineY, 0.8f * 0.85f, 1e-4f);
}

struct StripCase {
    int rows;
    float stripPixels;
    bool lowered;
};

class BoardUnderTheStripTest : public ::testing::TestWithParam<StripCase> {};

// A board whose row 0 would stand partly under the top strip moves down just enough to show it
// whole; a board that is clear of it, or far taller than the screen, keeps its base line.
TEST_P(BoardUnderTheStripTest, RowZeroIsShownWholeWhenASliverIsCovered) {
    const StripCase& c = GetParam();
    PlacementScene scene;
    ScreenLayoutInfo plain = BoardPlacement::Measure(0.8f, 0.8f, c.rows, 10);
    BoardPlacement::FitCamera(*scene.camera, plain);
    ScreenLayoutInfo layout = BoardPlacement::Measure(0.8f, 0.8f, c.rows, 10);
    BoardPlacement::FitCamera(*scene.camera, layout, c.stripPixels);
    auto positions = BoardPlacement::TilePositions(layout, c.rows, 10);
    float stripBottom = scene.camera->ScreenToWorldPoint({0.0f, 960.0f - c.stripPixels}).y;
    float rowTop = positions[0][0].y + 0.4f;
    if (c.lowered) {
        EXPECT_LT(layout.BaseLineY, plain.BaseLineY);
        EXPECT_NEAR(rowTop, stripBottom, 1e-4f);
    } else {
        EXPECT_FLOAT_EQ(layout.BaseLineY, plain.BaseLineY);
    }
}

// On this screen a tile is 58 pixels and a row step 49: row 0 of six rows stops 58 pixels
// below the top, of seven rows 9 pixels below it.
INSTANTIATE_TEST_SUITE_P(Boards, BoardUnderTheStripTest,
                         ::testing::Values(StripCase{6, 0.0f, false}, StripCase{6, 40.0f, false},
                                           StripCase{6, 75.0f, true}, StripCase{7, 50.0f, true},
                                           StripCase{7, 75.0f, false},
                                           StripCase{12, 75.0f, false}));

TEST(BoardPlacement, ACellFilledDuringPlayFollowsTheStoredScroll) {
    PlacementScene scene;
    ScreenLayoutInfo layout = BoardPlacement::Measure(0.8f, 0.8f, 6, 10);
    BoardPlacement::FitCamera(*scene.camera, layout);
    auto built = BoardPlacement::TilePositions(layout, 6, 10);
    PlayerPrefs::SetFloat(std::string(PrefKeys::ScrolledHeight.Name), 1.5f);
    Vector2 now = LevelUtils::CalculatePosition(layout, 3, 4);
    EXPECT_FLOAT_EQ(now.x, built[3][4].x);
    EXPECT_NEAR(now.y, built[3][4].y + 1.5f, 1e-5f);
}

}  // namespace
}  // namespace qy
