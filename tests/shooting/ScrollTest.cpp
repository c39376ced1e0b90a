/*
 * Checks how the board moves after a shot and when the next bubble is called. A trigger starts a
 * half-second wait, which a further trigger restarts; then the board and its stored positions move
 * for a quarter second by the change in the lowest occupied row, and "MoveNextBubble" goes out.
 * Moving down ends at a top limit, where scrolling is switched off and stays off. Rows are added
 * or cleared directly in the grid; the last test plays a whole shot through the queue instead.
 */
#include <gtest/gtest.h>

#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/shooting/ShootingScene.hpp"

namespace qy::test {
namespace {

// Vertical distance from one row to the next, the unit in which the expected shifts are given.
constexpr float kRow = ShootingScene::kTile * GameplayConstants::TileHeightMultiplier;

class ScrollTest : public ::testing::Test {
  protected:
    ShootingScene scene;
    MessageCount next;

    // Ten rows: the top row stands above the 85% line, so the board may scroll down by four
    // rows before it is pinned.
    void TallBoard() {
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) rows.push_back(r % 2 ? "BBBBBBBBBB" : "RRRRRRRRRRR");
        scene.Board(rows, 2);
        MessageCenter::AddMsgListener("MoveNextBubble", &next, &MessageCount::On);
    }

    Vector2 At(int row, int column) {
        return scene.level.GetTile(row, column)->transform().position();
    }

    void ClearRow(int row) {
        for (Bubble*& b : scene.level.Tiles[static_cast<std::size_t>(row)])
            if (b) {
                b->gameObject().SetActive(false);
                b = nullptr;
            }
    }

    // The row must already exist in both tilePositions and Tiles, as neither index is checked. The
    // new bubble gets its own Row and Column so that it agrees with the slot it is put in.
    void AddBelow(int row) {
        ColorBubble* b = scene.Colour(ColorBubbleType::Red,
                                      scene.tilePositions[static_cast<std::size_t>(row)][3]);
        b->Row = row;
        b->Column = 3;
        scene.level.Tiles[static_cast<std::size_t>(row)][3] = b;
    }

    // The default of -99 tells a height that was never stored from a stored 0.
    float Scrolled() { return PlayerPrefs::GetFloat(PrefKeys::ScrolledHeight.Name, -99.0f); }
};

TEST_F(ScrollTest, ANewRowBelowMovesTheBoardUpByOneRowStep) {
    TallBoard();
    Vector2 before = At(0, 0);
    float line = scene.topLine->transform().position().y;
    AddBelow(10);
    scene.scroll->PerformScroll();
    EXPECT_TRUE(scene.screen->locked);
    scene.harness.RunFor(0.75f);
    EXPECT_NEAR(At(0, 0).y, before.y + kRow, 1e-4f);
    EXPECT_NEAR(scene.topLine->transform().position().y, line + kRow, 1e-4f);
    EXPECT_NEAR(Scrolled(), kRow, 1e-5f);
    EXPECT_NEAR(scene.tilePositions[0][0].y, before.y + kRow, 1e-5f);
    EXPECT_EQ(scene.scroll->prevLevelGround, 10);
}

TEST_F(ScrollTest, ClearingTheLowestRowMovesTheBoardDownAndStoresTheNegativeShift) {
    TallBoard();
    Vector2 before = At(0, 0);
    ClearRow(9);
    scene.scroll->PerformScroll();
    scene.harness.RunFor(0.75f);
    EXPECT_NEAR(At(0, 0).y, before.y - kRow, 1e-4f);
    EXPECT_NEAR(Scrolled(), -kRow, 1e-5f);
    EXPECT_FALSE(scene.scroll->isScrollDisabled);
}

TEST_F(ScrollTest, NoChangeAtTheBottomScrollsByNothingAndPostsSeventyFiveHundredthsLater) {
    TallBoard();
    Vector2 before = At(3, 3);
    scene.scroll->PerformScroll();
    // 0.7 s and 0.78 s lie on either side of the expected 0.75 s: the full wait and move time
    // applies even if the distance is zero.
    scene.harness.RunFor(0.7f);
    EXPECT_EQ(next.count, 0);
    scene.harness.RunFor(0.08f);
    EXPECT_EQ(next.count, 1);
    EXPECT_NEAR(At(3, 3).y, before.y, 1e-5f);
}

TEST_F(ScrollTest, SeveralTriggersMakeOneScrollAfterTheLast) {
    TallBoard();
    Vector2 before = At(0, 0);
    ClearRow(9);
    for (int i = 0; i < 3; ++i) {
        scene.scroll->PerformScroll();
        scene.harness.RunFor(0.1f);
    }
    // 0.5 s after the third trigger the board moves; nothing moved before.
    EXPECT_NEAR(At(0, 0).y, before.y, 1e-5f);
    // The triggers come at 0, 0.1 and 0.2 s, so the move is due at 0.7 s and the message at 0.95
    // s. The loop ends at 0.3 s, and these waits look at 0.68, 0.98 and 1.48 s; the last shows
    // that the earlier triggers send no message of their own.
    scene.harness.RunFor(0.38f);
    EXPECT_EQ(next.count, 0);
    scene.harness.RunFor(0.3f);
    EXPECT_NEAR(At(0, 0).y, before.y - kRow, 1e-4f);
    scene.harness.RunFor(0.5f);
    EXPECT_EQ(next.count, 1);
}

TEST_F(ScrollTest, TheBoardIsPinnedWithItsTopRowOnTheLineAndNeverScrollsAgain) {
    TallBoard();
    // Seven cleared rows ask for seven steps down, more than the board has room for, so the limit
    // cuts the move short.
    for (int r = 9; r >= 3; --r) ClearRow(r);
    scene.scroll->PerformScroll();
    scene.harness.RunFor(0.75f);
    float limit = scene.scroll->TopLimitY();
    EXPECT_TRUE(scene.scroll->isScrollDisabled);
    EXPECT_NEAR(At(0, 0).y, limit, 1e-4f);
    EXPECT_NEAR(At(2, 4).y, limit - 2.0f * kRow, 1e-4f);
    EXPECT_NEAR(scene.topLine->transform().position().y, limit + ShootingScene::kTile * 0.6f,
                1e-4f);
    EXPECT_NEAR(scene.tilePositions[0][0].y, limit, 1e-4f);
    EXPECT_NEAR(Scrolled(),
                scene.tilePositions[0][0].y - LevelUtils::CellPosition(scene.layout, 0, 0).y,
                1e-4f);
    EXPECT_EQ(next.count, 1);

    // Pinned: later rows below move nothing, and the next bubble is called at once.
    AddBelow(10);
    Vector2 pinned = At(0, 0);
    scene.scroll->PerformScroll();
    scene.harness.RunFor(0.52f);
    EXPECT_EQ(next.count, 2);
    scene.harness.RunFor(0.5f);
    EXPECT_NEAR(At(0, 0).y, pinned.y, 1e-5f);
}

TEST_F(ScrollTest, TheBoardScrollsRowByRowUntilItReachesTheLine) {
    TallBoard();
    float top = At(0, 0).y;
    int steps = 0;
    for (int r = 9; r >= 1 && !scene.scroll->isScrollDisabled; --r) {
        ClearRow(r);
        scene.scroll->PerformScroll();
        scene.harness.RunFor(0.8f);
        ++steps;
        // The step that reaches the limit may be shorter than a full row, so whole steps are
        // expected only before it. Here four are full and the fifth pins the board.
        if (!scene.scroll->isScrollDisabled) {
            EXPECT_NEAR(At(0, 0).y, top - kRow * static_cast<float>(steps), 1e-3f);
        }
    }
    EXPECT_TRUE(scene.scroll->isScrollDisabled);
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(At(0, 0).y, scene.scroll->TopLimitY(), 1e-3f);
}

// The whole cycle: the shot locks input, lands, the rules settle it and ask for a scroll, and
// the scroll's "MoveNextBubble" loads the next bubble and lets the player in again.
TEST_F(ScrollTest, AShotHoldsTheLockUntilTheScrollLoadsTheNextBubble) {
    TallBoard();
    scene.StartLevel(10);
    Bubble* loaded = scene.Secondary();
    Vector2 at = scene.queue->PrimarySlot();
    scene.queue->ShootBubble({0.0f, 1.0f}, at, false, scene.tilePositions[9][5]);
    // The limit of 150 frames, 3 s at 0.02 s each, ends the loop if the lock is never lifted. A
    // shot that did not lock at all would leave the count at 0 and fail the last check.
    int lockedFrames = 0;
    for (int i = 0; i < 150 && scene.screen->locked; ++i) {
        scene.harness.Frames(1);
        ++lockedFrames;
    }
    EXPECT_FALSE(scene.screen->locked);
    EXPECT_EQ(next.count, 1);
    EXPECT_EQ(scene.Primary(), loaded);
    EXPECT_EQ(scene.Current(), loaded);
    EXPECT_TRUE(scene.shooter->CanInput);
    // Flight, settling, the scroll's half second and its quarter second at the least.
    EXPECT_GT(lockedFrames * 0.02f, 0.75f);
}

}  // namespace
}  // namespace qy::test
