/*
 * Checks the grid bookkeeping of a level: how wide each row is, which cells can be read, how the
 * board grows and how it prints. The tests write pointers to local bubbles straight into Tiles and
 * read them back through the level's methods. Tiles starts with one list more than Rows, which the
 * growth and printing tests rely on.
 */
#include "level/board/Level.hpp"

#include <gtest/gtest.h>

#include "level/bubbles/ColorBubble.hpp"

namespace qy {
namespace {

TEST(LevelTest, RowWidthsFollowParityWhateverTheListLength) {
    Level level(3, 8);
    ColorBubble extra(1, 7, ColorBubbleType::Red);
    level.Tiles[1].push_back(&extra);  // an eighth entry in an odd row is never a cell
    EXPECT_EQ(level.GetTile(1, 7), nullptr);
    EXPECT_FALSE(level.IsValidTile(1, 7));
    EXPECT_TRUE(level.IsValidTile(0, 7));
    EXPECT_TRUE(level.IsValidTile(1, 6));
}

TEST(LevelTest, OffBoardCellsAreEmptyButRowsOutsideAreValid) {
    Level level(3, 8);
    ColorBubble corner(0, 0, ColorBubbleType::Blue);
    level.Tiles[0][0] = &corner;
    EXPECT_EQ(level.GetTile(0, 0), &corner);
    EXPECT_EQ(level.GetTile(-1, 0), nullptr);
    EXPECT_EQ(level.GetTile(0, -1), nullptr);
    EXPECT_EQ(level.GetTile(3, 0), nullptr);  // the spare row is not reachable yet
    EXPECT_TRUE(level.IsValidTile(-1, 0));
    // Row 3 is odd, so with 8 columns it is 7 wide and column 6 is its last.
    EXPECT_TRUE(level.IsValidTile(3, 6));
    EXPECT_FALSE(level.IsValidTile(-1, 7));  // row -1 is odd
    EXPECT_FALSE(level.IsValidTile(0, -1));
}

TEST(LevelTest, AddBottomRowOpensTheSpareRowFirst) {
    Level level(3, 8);
    EXPECT_EQ(level.Tiles.size(), 4u);
    EXPECT_EQ(level.Rows, 3);
    level.AddBottomRow();
    EXPECT_EQ(level.Tiles.size(), 5u);
    // Rows jumps from 3 to 5 because the spare list and the new one open together; after that both
    // counts grow by one.
    EXPECT_EQ(level.Rows, 5);
    level.AddBottomRow();
    EXPECT_EQ(level.Tiles.size(), 6u);
    EXPECT_EQ(level.Rows, 6);
    // Added rows are Columns long whatever their parity, but odd rows keep the odd width.
    EXPECT_EQ(level.Tiles[5].size(), 8u);
    EXPECT_FALSE(level.IsValidTile(5, 7));
    ColorBubble low(4, 2, ColorBubbleType::Red);
    level.Tiles[4][2] = &low;
    EXPECT_EQ(level.GetTile(4, 2), &low);
}

TEST(LevelTest, GroundIsTheLowestOccupiedRow) {
    Level level(4, 5);
    // -1 marks an empty board, since 0 already means the top row is occupied.
    EXPECT_EQ(level.GetGround(), -1);
    ColorBubble top(0, 3, ColorBubbleType::Red);
    level.Tiles[0][3] = &top;
    EXPECT_EQ(level.GetGround(), 0);
    ColorBubble mid(2, 1, ColorBubbleType::Red);
    level.Tiles[2][1] = &mid;
    EXPECT_EQ(level.GetGround(), 2);
}

TEST(LevelTest, ToStringDrawsEveryRowListIncludingTheSpare) {
    Level level(2, 3);
    // Two rows print as three lines, the last being the spare.
    EXPECT_EQ(level.ToString(), "OOO\nOO\nOOO\n");
    ColorBubble b(1, 1, ColorBubbleType::Red);
    level.Tiles[1][1] = &b;
    EXPECT_EQ(level.ToString(), "OOO\nOX\nOOO\n");
}

}  // namespace
}  // namespace qy
