/*
 * Checks which bubbles a booster removes from a small board, and in what order. Board builds a
 * fixed layout around one booster of the wanted type and owns the bubbles, while Level holds plain
 * pointers to them. The checks call Resolve directly and compare the returned list with the
 * expected cells, without flying a shot. The colour bomb is tested apart, on bubbles from a
 * BubbleScene, because its answer also depends on where they are on screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "level/board/Level.hpp"
#include "level/bubbles/BombBoosterBubble.hpp"
#include "level/bubbles/BombBubble.hpp"
#include "level/bubbles/ColorBombBubble.hpp"
#include "level/bubbles/HorizontalBombBoosterBubble.hpp"
#include "level/bubbles/HorizontalBombBubble.hpp"
#include "level/bubbles/RainbowBoosterBubble.hpp"
#include "tests/level/BubbleScene.hpp"

namespace qy {
namespace {

// A 4 x 5 board written as rows of letters: R, B colour bubbles, X a booster under test, . empty.
//   row 0:  R R B R R
//   row 1:   R X B R
//   row 2:  B R R . B
struct Board {
    Level level{3, 5};
    // Level.Tiles holds raw pointers, so this vector is what keeps the placed bubbles alive while
    // the Board exists.
    std::vector<std::unique_ptr<Bubble>> owned;
    Bubble* At(int r, int c) { return level.GetTile(r, c); }
    template <class T>
    T* Place(int r, int c, std::unique_ptr<T> b) {
        T* raw = b.get();
        // Boosters are made without arguments, so their cell is set here; it must be the same cell
        // as the slot used in Tiles.
        raw->Row = r;
        raw->Column = c;
        level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = raw;
        owned.push_back(std::move(b));
        return raw;
    }
    template <class T>
    T* Build() {
        // X lands at (1,1), and the '.' at (2,3) places nothing. The inner loop ends at the
        // string's terminator, so the odd row has four cells.
        const char* rows[] = {"RRBRR", "RXBR", "BRR.B"};
        T* booster = nullptr;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; rows[r][c]; ++c) {
                char ch = rows[r][c];
                if (ch == 'X') booster = Place(r, c, std::make_unique<T>());
                if (ch == 'R' || ch == 'B')
                    Place(r, c,
                          std::make_unique<ColorBubble>(
                              r, c, ch == 'R' ? ColorBubbleType::Red : ColorBubbleType::Blue));
            }
        return booster;
    }
    std::vector<Bubble*> Cells(std::initializer_list<std::pair<int, int>> cells) {
        std::vector<Bubble*> out;
        // The order is kept, and vectors compare element by element, so the right bubbles in
        // another order still fail a check.
        for (auto [r, c] : cells) out.push_back(At(r, c));
        return out;
    }
};

TEST(BoosterResolveTest, EachBoosterClearsItsShape) {
    {
        Board b;
        auto* bomb = b.Build<BombBubble>();
        // Odd row: (0,1) (0,2) (1,0) (1,2) (2,1) (2,2), then itself.
        EXPECT_EQ(bomb->Resolve(b.level, nullptr),
                  b.Cells({{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 2}, {1, 1}}));
    }
    {
        Board b;
        auto* row = b.Build<HorizontalBombBubble>();
        EXPECT_EQ(row->Resolve(b.level, nullptr), b.Cells({{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
    }
    {
        Board b;
        auto* circle = b.Build<BombBoosterBubble>();
        EXPECT_EQ(circle->Resolve(b.level, circle, nullptr),
                  b.Cells({{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 2}, {1, 1}}));
    }
    {
        Board b;
        auto* fired = b.Build<HorizontalBombBoosterBubble>();
        // The row is that of the touched bubble (2,0), not of the booster's cell (1,1): row 2
        // comes back without its gap at (2,3) and without the booster.
        EXPECT_EQ(fired->Resolve(b.level, fired, b.At(2, 0)),
                  b.Cells({{2, 0}, {2, 1}, {2, 2}, {2, 4}}));
        EXPECT_TRUE(fired->Resolve(b.level, fired, nullptr).empty());
    }
    {
        Board b;
        auto* rainbow = b.Build<RainbowBoosterBubble>();
        // The blue pair (0,2)-(1,2) is one group; a lone blue is a group of one.
        EXPECT_EQ(rainbow->Resolve(b.level, rainbow, b.At(1, 2)),
                  b.Cells({{1, 2}, {0, 2}, {1, 1}}));
        EXPECT_EQ(rainbow->Resolve(b.level, rainbow, b.At(2, 4)), b.Cells({{2, 4}, {1, 1}}));
        // With nothing touched the rainbow still returns itself, unlike the fired row bomb above,
        // whose list is then empty.
        EXPECT_EQ(rainbow->Resolve(b.level, rainbow, nullptr), b.Cells({{1, 1}}));
    }
}

// The colour bomb takes the shot's colour and only what is on screen.
TEST(BoosterResolveTest, ColourBombClearsVisibleBubblesOfTheShotsColour) {
    test::BubbleScene scene;
    Level level(2, 4);
    auto put = [&](Bubble* b, int r, int c, Vector2 at) {
        b->Row = r;
        b->Column = c;
        b->transform().SetPosition(at);
        level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b;
        return b;
    };
    Bubble* red0 = put(scene.Colour(ColorBubbleType::Red, {}), 0, 0, {-1.0f, 1.0f});
    put(scene.Colour(ColorBubbleType::Blue, {}), 0, 1, {0.0f, 1.0f});
    put(scene.Colour(ColorBubbleType::Red, {}), 0, 2, {20.0f, 1.0f});  // scrolled off screen
    auto* bomb = scene.pools->GetBoosterBubblePool(BoosterBubbleType::ColorBomb)
                     ->GetObject()
                     ->GetComponent<ColorBombBubble>();
    put(bomb, 1, 0, {-0.6f, 0.3f});
    Bubble* red1 = put(scene.Colour(ColorBubbleType::Red, {}), 1, 2, {0.8f, 0.3f});
    scene.harness.Frames(1);
    ColorBubble* shot = scene.Colour(ColorBubbleType::Red, {0.0f, -5.0f});
    // The shot is red as well but was never put in Tiles, so it is not listed. Blue (0,1) and the
    // red at x = 20 drop out, and the bomb comes last.
    EXPECT_EQ(bomb->Resolve(level, shot), (std::vector<Bubble*>{red0, red1, bomb}));
    Bubble* fired =
        scene.pools->GetPurchasableBoosterBubblePool(1)->GetObject()->GetComponent<Bubble>();
    EXPECT_EQ(bomb->Resolve(level, fired), (std::vector<Bubble*>{bomb}));
}

}  // namespace
}  // namespace qy
