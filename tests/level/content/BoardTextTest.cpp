/*
 * Tests the text notation for boards in both directions: ParseBoardText turns marks into a
 * LevelInfo and a row of leaves, and PrintBoardText turns a LevelInfo back into marks. Good text
 * goes through ParseOk and is compared cell by cell or as printed text. Bad text must give no
 * board, and an error with a line number and a message.
 */
#include "level/content/BoardText.hpp"

#include <gtest/gtest.h>

#include "tests/support/TextBoard.hpp"

namespace qy {
namespace {

BoardText ParseOk(std::string_view text) {
    BoardTextResult parsed = ParseBoardText(text);
    // ASSERT cannot be used in a function that returns a value, so a failed parse is recorded here
    // and the caller goes on with an empty board.
    EXPECT_TRUE(parsed.Ok()) << (parsed.Error ? parsed.Error->Message : "");
    return parsed.Ok() ? *parsed.Board : BoardText{};
}

// Every mark of the notation survives a parse and a print unchanged.
TEST(BoardTextTest, EveryMarkRoundTrips) {
    // The blank first line and the indent are not part of the board. Rows 0 and 2 have eight
    // marks, the odd rows seven, which gives 4 rows and 8 columns.
    const char* text = R"(
        k b n g o p u r
         w y 1 2 3 0 .
        S I V G B H C F
         *r ~g *y ~k *3 ~0 .
    )";
    BoardText board = ParseOk(text);
    EXPECT_EQ(board.Info.Rows, 4);
    EXPECT_EQ(board.Info.Columns, 8);
    EXPECT_TRUE(board.Leaves.empty());
    EXPECT_EQ(PrintBoardText(board.Info), test::NormalizeBoardText(text));

    const auto& r0 = board.Info.Tiles[0].Tiles;
    ASSERT_TRUE(std::holds_alternative<BubbleTileInfo>(*r0[7]));
    EXPECT_EQ(std::get<BubbleTileInfo>(*r0[7]).Type, ColorBubbleType::Red);
    const auto& r1 = board.Info.Tiles[1].Tiles;
    // The mark 0 stands for Random10, not for an empty cell; '.' is the empty one.
    EXPECT_EQ(std::get<RandomBubbleTileInfo>(*r1[5]).Type, RandomBubbleType::Random10);
    EXPECT_FALSE(r1[6].has_value());
    const auto& r2 = board.Info.Tiles[2].Tiles;
    EXPECT_EQ(std::get<BlockerTileInfo>(*r2[3]).BubbleType, BlockerBubbleType::StickyBubble);
    EXPECT_EQ(std::get<BoosterTileInfo>(*r2[6]).BubbleType, BoosterBubbleType::ColorBomb);
    const auto& r3 = board.Info.Tiles[3].Tiles;
    EXPECT_EQ(std::get<BubbleTileInfo>(*r3[0]).CoverType, CoverType::Ice);
    EXPECT_EQ(std::get<BubbleTileInfo>(*r3[1]).CoverType, CoverType::Cloud);
    EXPECT_EQ(std::get<RandomBubbleTileInfo>(*r3[4]),
              (RandomBubbleTileInfo{RandomBubbleType::Random3, CoverType::Ice}));
    EXPECT_EQ(std::get<RandomBubbleTileInfo>(*r3[5]),
              (RandomBubbleTileInfo{RandomBubbleType::Random10, CoverType::Cloud}));
}

TEST(BoardTextTest, ShortRowsArePaddedAndLeavesAreReadPerColumn) {
    BoardText board = ParseOk(R"(
        leaves: ^ . ^
        r g b y
         r
    )");
    EXPECT_EQ(board.Info.Columns, 4);
    // Row 1 is odd, so it has 4 - 1 = 3 cells: the one mark given and two empty cells added.
    ASSERT_EQ(board.Info.Tiles[1].Tiles.size(), 3u);
    EXPECT_FALSE(board.Info.Tiles[1].Tiles[2].has_value());
    // Three leaf marks for four columns: the missing fourth reads as no leaf.
    EXPECT_EQ(board.Leaves, (std::vector<bool>{true, false, true, false}));
}

// A record may hold entries past a row's width, which the game never reads; the printed board
// stops at the width so that it reads back as the board the player sees.
TEST(BoardTextTest, PrintStopsAtEachRowsWidth) {
    LevelInfo info;
    info.Rows = 2;
    info.Columns = 2;
    // With 2 columns, row 1 is one cell wide, so the Stone at index 1 lies past its width and must
    // not be printed.
    info.Tiles = {LevelRow{{BubbleTileInfo{ColorBubbleType::Red, CoverType::None},
                            BubbleTileInfo{ColorBubbleType::Blue, CoverType::None}}},
                  LevelRow{{std::nullopt, BlockerTileInfo{BlockerBubbleType::Stone}}}};
    EXPECT_EQ(PrintBoardText(info), "r b\n .");
}

struct BadBoard {
    const char* name;
    const char* text;
    // Line in the file, not in the text: the first line of the text counts as 10.
    int line;
    // Only a part of the message; the test searches for it, so the wording around it may change.
    const char* message;
};

class BoardTextErrorTest : public ::testing::TestWithParam<BadBoard> {};

// The error names the line in the file (the text starts at line 10 here) and what is wrong.
TEST_P(BoardTextErrorTest, BadTextNamesTheLineAndTheFault) {
    BoardTextResult parsed = ParseBoardText(GetParam().text, 10);
    ASSERT_FALSE(parsed.Ok());
    ASSERT_TRUE(parsed.Error.has_value());
    EXPECT_EQ(parsed.Error->Line, GetParam().line);
    EXPECT_NE(parsed.Error->Message.find(GetParam().message), std::string::npos)
        << parsed.Error->Message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BoardTextErrorTest,
    ::testing::Values(
        BadBoard{"UnknownMark", "r g\n x", 11, "unknown mark 'x'"},
        BadBoard{"LongMark", "rr g", 10, "unknown mark 'rr'"},
        BadBoard{"CoverOnABlocker", "r *S", 10, "a cover needs a colour or a random slot: '*S'"},
        BadBoard{"CoverOnEmpty", "r ~.", 10, "a cover needs a colour or a random slot: '~.'"},
        BadBoard{"OddRowTooWide", "r g\n r g", 11, "row 1 is wider than 1"},
        BadBoard{"BlankLineInside", "\nr g\n\n r", 12, "blank line inside"},
        BadBoard{"BadLeaf", "leaves: ^ x\nr g", 10, "a leaf is '^' or '.'"},
        BadBoard{"TooManyLeaves", "leaves: ^ ^ ^\nr g", 10, "more leaves than"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qy
