#include <gtest/gtest.h>

#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "tests/rules/RulesScene.hpp"
#include "tests/support/TextBoard.hpp"

namespace qy::test {
namespace {

// Every mark of the notation survives a parse and a print unchanged.
TEST(TextBoardTest, EveryMarkRoundTrips) {
    const char* text = R"(
        k b n g o p u r
         w y 1 2 3 0 .
        S I V G B H C F
         *r ~g *y ~k . . .
    )";
    TextBoard board = TextBoard::Parse(text);
    EXPECT_EQ(board.Info.Rows, 4);
    EXPECT_EQ(board.Info.Columns, 8);
    EXPECT_TRUE(board.Leaves.empty());
    EXPECT_EQ(TextBoard::Print(board.Info), NormalizeBoardText(text));

    const auto& r0 = board.Info.Tiles[0].Tiles;
    ASSERT_TRUE(std::holds_alternative<BubbleTileInfo>(*r0[7]));
    EXPECT_EQ(std::get<BubbleTileInfo>(*r0[7]).Type, ColorBubbleType::Red);
    const auto& r1 = board.Info.Tiles[1].Tiles;
    EXPECT_EQ(std::get<RandomBubbleTileInfo>(*r1[5]).Type, RandomBubbleType::Random10);
    EXPECT_FALSE(r1[6].has_value());
    const auto& r2 = board.Info.Tiles[2].Tiles;
    EXPECT_EQ(std::get<BlockerTileInfo>(*r2[3]).BubbleType, BlockerBubbleType::StickyBubble);
    EXPECT_EQ(std::get<BoosterTileInfo>(*r2[6]).BubbleType, BoosterBubbleType::ColorBomb);
    const auto& r3 = board.Info.Tiles[3].Tiles;
    EXPECT_EQ(std::get<BubbleTileInfo>(*r3[0]).CoverType, CoverType::Ice);
    EXPECT_EQ(std::get<BubbleTileInfo>(*r3[1]).CoverType, CoverType::Cloud);
}

TEST(TextBoardTest, ShortRowsArePaddedAndLeavesAreReadPerColumn) {
    TextBoard board = TextBoard::Parse(R"(
        leaves: ^ . ^
        r g b y
         r
    )");
    EXPECT_EQ(board.Info.Columns, 4);
    ASSERT_EQ(board.Info.Tiles[1].Tiles.size(), 3u);
    EXPECT_FALSE(board.Info.Tiles[1].Tiles[2].has_value());
    EXPECT_EQ(board.Leaves, (std::vector<bool>{true, false, true, false}));
}

struct BadBoard {
    const char* name;
    const char* text;
    const char* message;
};

class TextBoardErrorTest : public ::testing::TestWithParam<BadBoard> {};

TEST_P(TextBoardErrorTest, BadTextNamesTheLineAndTheMark) {
    try {
        TextBoard::Parse(GetParam().text);
        FAIL() << "parsed";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TextBoardErrorTest,
    ::testing::Values(BadBoard{"UnknownMark", "r g\n x", "board line 2: unknown mark 'x'"},
                      BadBoard{"CoverOnABlocker", "r *S", "a cover needs a colour: '*S'"},
                      BadBoard{"OddRowTooWide", "r g\n r g", "row 1 is wider than 1"},
                      BadBoard{"BlankLineInside", "r g\n\n r", "board line 2: blank line"},
                      BadBoard{"BadLeaf", "leaves: ^ x\nr g", "a leaf is '^' or '.'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A board built through the factory prints back as written, kinds and covers included.
TEST(TextBoardTest, LiveBoardPrintsAsAuthored) {
    RulesScene scene;
    const char* text = R"(
        r ~g *b S
         I V G
        B H C F
    )";
    scene.Load(text);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(text));
    auto* iced = dynamic_cast<ColorBubble*>(scene.level->GetTile(0, 2));
    ASSERT_NE(iced, nullptr);
    EXPECT_EQ(iced->CoverType, CoverType::Ice);
    auto* voidBubble = dynamic_cast<BlockerBubble*>(scene.level->GetTile(1, 1));
    ASSERT_NE(voidBubble, nullptr);
    EXPECT_EQ(voidBubble->Type, BlockerBubbleType::VoidBubble);
}

}  // namespace
}  // namespace qy::test
