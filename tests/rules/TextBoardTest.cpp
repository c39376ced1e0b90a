#include <gtest/gtest.h>

#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "tests/rules/RulesScene.hpp"
#include "tests/support/TextBoard.hpp"

namespace qy::test {
namespace {

// The test helper throws on bad text, naming the line, so a mistyped scenario fails loudly.
TEST(TextBoardTest, BadTextThrowsNamingTheLine) {
    try {
        TextBoard::Parse("r g\n x");
        FAIL() << "parsed";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "board line 2: unknown mark 'x'");
    }
}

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
