#include "level/board/LevelUtils.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

using Cell = std::pair<int, int>;

// A board drawn as text, one string per row: a letter is a colour bubble (R red, B blue, G
// green, Y yellow), 'S' a non-colour bubble (a blocker), '.' an empty cell.
class Board {
  public:
    Board(int columns, const std::vector<std::string>& rows)
        : level(static_cast<int>(rows.size()), columns) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
                Put(r, c, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }

    void Put(int r, int c, char ch) {
        if (ch == '.') return;
        std::unique_ptr<Bubble> bubble;
        static const std::map<char, ColorBubbleType> kColours = {{'R', ColorBubbleType::Red},
                                                                 {'B', ColorBubbleType::Blue},
                                                                 {'G', ColorBubbleType::Green},
                                                                 {'Y', ColorBubbleType::Yellow}};
        if (auto it = kColours.find(ch); it != kColours.end())
            bubble = std::make_unique<ColorBubble>(r, c, it->second);
        else
            bubble = std::make_unique<Bubble>(r, c);
        level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = bubble.get();
        owned.push_back(std::move(bubble));
    }

    Bubble& At(int r, int c) { return *level.GetTile(r, c); }
    ColorBubble& ColourAt(int r, int c) { return dynamic_cast<ColorBubble&>(At(r, c)); }

    std::deque<std::unique_ptr<Bubble>> owned;
    Level level;
};

template <class T>
std::vector<Cell> CellsOf(const std::vector<T*>& bubbles) {
    std::vector<Cell> cells;
    for (const T* b : bubbles) cells.emplace_back(b->Row, b->Column);
    return cells;
}

// Every cell of a board full of bubbles, so that occupancy never hides a cell.
Board FullBoard(int rows, int columns) {
    std::vector<std::string> text;
    for (int r = 0; r < rows; ++r)
        text.push_back(std::string(static_cast<std::size_t>(columns - (r % 2)), 'S'));
    return Board(columns, text);
}

struct NeighbourCase {
    const char* name;
    int row, column;
    std::vector<Cell> expected;
};

TEST(LevelUtilsTest, NeighboursFollowTheTableAndSkipOffBoardCells) {
    Board board = FullBoard(5, 8);
    const NeighbourCase cases[] = {
        // Even row at the left edge: (1,-1), (2,-1) and (3,-1) do not exist.
        {"even row, left edge", 2, 0, {{1, 0}, {2, 1}, {3, 0}}},
        // Odd row at the right edge: (1,7) is beyond the odd width of 7.
        {"odd row, right edge", 1, 6, {{0, 6}, {0, 7}, {1, 5}, {2, 6}, {2, 7}}},
        {"even row, middle", 2, 3, {{1, 2}, {1, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 3}}},
        {"odd row, middle", 3, 3, {{2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 3}, {4, 4}}},
        {"top row", 0, 7, {{0, 6}, {1, 6}}},
        {"bottom row", 4, 0, {{3, 0}, {4, 1}}},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(CellsOf(LevelUtils::GetNeighbours(board.level, board.At(tc.row, tc.column))),
                  tc.expected)
            << tc.name;
}

TEST(LevelUtilsTest, NeighbourCellsListOffBoardCellsToo) {
    auto cells = LevelUtils::NeighbourCells(2, 0);
    EXPECT_EQ(std::vector<Cell>(cells.begin(), cells.end()),
              (std::vector<Cell>{{1, -1}, {1, 0}, {2, -1}, {2, 1}, {3, -1}, {3, 0}}));
}

TEST(LevelUtilsTest, RingsComeInTheirOwnOrder) {
    Board board = FullBoard(9, 10);
    struct RingCase {
        int row, column, radius;
        std::vector<Cell> expected;
    };
    const RingCase cases[] = {
        {4, 4, 0, {{4, 4}}},
        // Radius 1: upper-left, upper-right, lower-left, lower-right, left, right.
        {4, 4, 1, {{3, 3}, {3, 4}, {5, 3}, {5, 4}, {4, 3}, {4, 5}}},
        {3, 4, 1, {{2, 4}, {2, 5}, {4, 4}, {4, 5}, {3, 3}, {3, 5}}},
        {4,
         4,
         2,
         {{3, 2},
          {3, 5},
          {5, 2},
          {5, 5},
          {2, 3},
          {2, 5},
          {6, 3},
          {6, 5},
          {6, 4},
          {2, 4},
          {4, 2},
          {4, 6}}},
        {3,
         4,
         2,
         {{2, 3},
          {2, 6},
          {4, 3},
          {4, 6},
          {1, 3},
          {1, 5},
          {5, 3},
          {5, 5},
          {5, 4},
          {1, 4},
          {3, 2},
          {3, 6}}},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(CellsOf(LevelUtils::GetRing(board.level, board.At(tc.row, tc.column), tc.radius)),
                  tc.expected)
            << "ring " << tc.radius << " around (" << tc.row << ", " << tc.column << ")";
}

TEST(LevelUtilsTest, RingOfOneHoldsTheNeighboursAndRingsSkipEmptyCells) {
    Board board = FullBoard(9, 10);
    for (auto [r, c] : std::vector<Cell>{{4, 4}, {3, 4}, {0, 0}, {8, 9}, {1, 8}}) {
        auto ring = CellsOf(LevelUtils::GetRing(board.level, board.At(r, c), 1));
        auto near = CellsOf(LevelUtils::GetNeighbours(board.level, board.At(r, c)));
        std::sort(ring.begin(), ring.end());
        std::sort(near.begin(), near.end());
        EXPECT_EQ(ring, near) << r << ", " << c;
    }
    // The ring reaches over an empty inner ring.
    Board far(10, {"..........", "...S.....", "..........", "....R....", "..........", ".........",
                   ".........."});
    EXPECT_EQ(CellsOf(LevelUtils::GetRing(far.level, far.At(3, 4), 1)), std::vector<Cell>{});
    EXPECT_EQ(CellsOf(LevelUtils::GetRing(far.level, far.At(3, 4), 2)),
              (std::vector<Cell>{{1, 3}}));
}

TEST(LevelUtilsTest, RadiusGrowthPassesOnlyThroughOccupiedCells) {
    // (2,2) reaches (2,3) in one step; (2,5) is two steps further but (2,4) is empty.
    Board board(8, {"........", ".......", "..RR.R..", ".......", "........"});
    Bubble& centre = board.At(2, 2);
    EXPECT_EQ(CellsOf(LevelUtils::GetNeighboursInRadius(board.level, centre)),
              (std::vector<Cell>{{2, 2}, {2, 3}}));
    EXPECT_EQ(CellsOf(LevelUtils::GetNeighboursInRadius(board.level, centre, 3)),
              (std::vector<Cell>{{2, 2}, {2, 3}}));
    board.Put(2, 4, 'S');
    EXPECT_EQ(CellsOf(LevelUtils::GetNeighboursInRadius(board.level, centre, 2)),
              (std::vector<Cell>{{2, 2}, {2, 3}, {2, 4}}));
    EXPECT_EQ(CellsOf(LevelUtils::GetNeighboursInRadius(board.level, centre, 3)),
              (std::vector<Cell>{{2, 2}, {2, 3}, {2, 4}, {2, 5}}));
    // Radius 1 or less is the one-step neighbourhood.
    EXPECT_EQ(LevelUtils::GetNeighboursInRadius(board.level, centre, 0),
              LevelUtils::GetNeighboursInRadius(board.level, centre));
}

TEST(LevelUtilsTest, RadiusGrowthAppendsInCollectionOrder) {
    Board board = FullBoard(5, 6);
    auto two = CellsOf(LevelUtils::GetNeighboursInRadius(board.level, board.At(2, 2), 2));
    // Own cell and its six, then the new cells reached from each of them in turn.
    std::vector<Cell> expected = {{2, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}, {3, 2},
                                  {0, 1}, {0, 2}, {1, 0}, {0, 3}, {1, 3}, {2, 0}, {3, 0},
                                  {2, 4}, {3, 3}, {4, 1}, {4, 2}, {4, 3}};
    EXPECT_EQ(two, expected);
}

TEST(LevelUtilsTest, MatchesJoinOnlySameColourBubbles) {
    // The red group (0,0) (0,1) (1,0) is cut from (2,2) by a blocker and from (0,3) by blue.
    Board board(6, {"RRBR..", "RSB..", "..R...", "....."});
    auto group = CellsOf(LevelUtils::GetMatches(board.level, board.ColourAt(0, 0)));
    EXPECT_EQ(group, (std::vector<Cell>{{0, 0}, {0, 1}, {1, 0}}));
    // Depth first in neighbour order, starting from the bubble itself.
    EXPECT_EQ(CellsOf(LevelUtils::GetMatches(board.level, board.ColourAt(1, 0))),
              (std::vector<Cell>{{1, 0}, {0, 0}, {0, 1}}));
    // A bubble with no same-coloured neighbour is a group of one.
    EXPECT_EQ(CellsOf(LevelUtils::GetMatches(board.level, board.ColourAt(0, 3))),
              (std::vector<Cell>{{0, 3}}));
    EXPECT_EQ(CellsOf(LevelUtils::GetMatches(board.level, board.ColourAt(2, 2))),
              (std::vector<Cell>{{2, 2}}));
}

TEST(LevelUtilsTest, FloatingIslandsAreGroupsThatReachNoTopRowBubble) {
    // (1,3)-(2,3) hang from nothing: the top-row cells above them are empty. The stone group
    // on the left hangs from (0,0); the single bubble (3,6) floats on its own.
    Board board(8, {"R.......", "S..BB..", "S..B....", "......G"});
    auto islands = LevelUtils::FindFloatingIslands(board.level);
    ASSERT_EQ(islands.size(), 2u);
    auto first = CellsOf(islands[0]);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<Cell>{{1, 3}, {1, 4}, {2, 3}}));
    EXPECT_EQ(CellsOf(islands[1]), (std::vector<Cell>{{3, 6}}));
    // Touching any top-row bubble keeps a group up.
    board.Put(0, 4, 'S');
    islands = LevelUtils::FindFloatingIslands(board.level);
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(CellsOf(islands[0]), (std::vector<Cell>{{3, 6}}));
}

// The whole-board searches keep their sets as cell marks; on boards of every density they
// must give what the plain walks (GetMatchesRecursive, FindIsland) give, in the same order.
TEST(LevelUtilsTest, FastSearchesAgreeWithThePlainWalks) {
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    for (int trial = 0; trial < 40; ++trial) {
        const int columns = 4 + static_cast<int>(next() % 8);
        const int rows = 3 + static_cast<int>(next() % 12);
        std::vector<std::string> text;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < columns - (r % 2); ++c)
                row += ".RBGS"[next() % (trial % 2 ? 3 : 5)];
            text.push_back(row);
        }
        Board board(columns, text);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < board.level.WidthOf(r); ++c) {
                auto* colour = dynamic_cast<ColorBubble*>(board.level.GetTile(r, c));
                if (!colour) continue;
                std::vector<ColorBubble*> plain;
                LevelUtils::GetMatchesRecursive(board.level, *colour, plain);
                if (std::find(plain.begin(), plain.end(), colour) == plain.end())
                    plain.push_back(colour);
                EXPECT_EQ(LevelUtils::GetMatches(board.level, *colour), plain);
            }
        std::vector<std::vector<Bubble*>> plainIslands;
        std::vector<Bubble*> processed;
        for (const auto& list : board.level.Tiles)
            for (Bubble* entry : list) {
                if (!entry ||
                    std::find(processed.begin(), processed.end(), entry) != processed.end())
                    continue;
                auto island = LevelUtils::FindIsland(board.level, entry, processed);
                if (std::none_of(island.begin(), island.end(),
                                 [](const Bubble* b) { return b->Row == 0; }))
                    plainIslands.push_back(island);
            }
        EXPECT_EQ(LevelUtils::FindFloatingIslands(board.level), plainIslands);
    }
}

// The search that remembers the board must list what the whole-board walk lists, in the same
// order, however the board changed since its last call: random bursts (holes anywhere, whole
// rows, the top row), new bubbles dropped into holes, islands left standing between calls
// (as a sticky pair stays), a bubble past its row's width, and a grid that grows.
TEST(LevelUtilsTest, SearchFromChangesAgreesWithTheWholeBoardWalk) {
    std::uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    std::size_t fromChanges = 0;
    std::size_t islandsSeen = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const int columns = 4 + static_cast<int>(next() % 8);
        const int rows = 3 + static_cast<int>(next() % 14);
        std::vector<std::string> text;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < columns - (r % 2); ++c)
                row += ".RBGSRB"[next() % (trial % 3 ? 7 : 3)];
            text.push_back(row);
        }
        Board board(columns, text);
        FloatingIslandSearch search;
        for (int shot = 0; shot < 12; ++shot) {
            SCOPED_TRACE("trial " + std::to_string(trial) + " shot " + std::to_string(shot));
            const auto whole = LevelUtils::FindFloatingIslands(board.level);
            const auto found = search.Find(board.level);
            EXPECT_EQ(found, whole);
            fromChanges += search.LastFromChanges() ? 1 : 0;
            islandsSeen += whole.size();
            // What floated usually falls; now and then it stays (a held island).
            if (next() % 3 != 0)
                for (const auto& island : whole)
                    for (const Bubble* b : island)
                        board.level.Tiles[static_cast<std::size_t>(b->Row)]
                                         [static_cast<std::size_t>(b->Column)] = nullptr;
            // A bubble left past its row's width goes again.
            for (int r = 0; r < board.level.Rows; ++r) {
                auto& list = board.level.Tiles[static_cast<std::size_t>(r)];
                for (std::size_t c = static_cast<std::size_t>(board.level.WidthOf(r));
                     c < list.size(); ++c)
                    list[c] = nullptr;
            }
            const auto kind = next() % 10;
            if (kind == 0) {
                // A whole row goes, the top one now and then.
                const auto r = static_cast<std::size_t>(next() % 2 ? 0 : next() % rows);
                for (auto& cell : board.level.Tiles[r]) cell = nullptr;
            } else if (kind == 1) {
                // The grid grows by a row, with a bubble in it.
                board.level.AddBottomRow();
                board.Put(board.level.Rows - 1, 0, 'R');
            } else if (kind == 2) {
                // A bubble where GetTile does not look: past an odd row's width.
                for (int r = 1; r < board.level.Rows; r += 2) {
                    auto& list = board.level.Tiles[static_cast<std::size_t>(r)];
                    if (list.size() <= static_cast<std::size_t>(board.level.WidthOf(r)))
                        list.push_back(nullptr);
                    if (!list.back()) {
                        board.Put(r, static_cast<int>(list.size()) - 1, 'B');
                        break;
                    }
                }
            } else {
                // A burst of a few cells, then bubbles dropped into random holes.
                const auto bursts = 1 + next() % 8;
                for (std::uint32_t i = 0; i < bursts; ++i) {
                    const int r = static_cast<int>(next() % static_cast<std::uint32_t>(rows));
                    const int c = static_cast<int>(
                        next() % static_cast<std::uint32_t>(board.level.WidthOf(r)));
                    board.level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                        nullptr;
                }
                const auto added = next() % 3;
                for (std::uint32_t i = 0; i < added; ++i) {
                    const int r = static_cast<int>(next() % static_cast<std::uint32_t>(rows));
                    const int c = static_cast<int>(
                        next() % static_cast<std::uint32_t>(board.level.WidthOf(r)));
                    if (!board.level.GetTile(r, c)) board.Put(r, c, "RBS"[next() % 3]);
                }
            }
        }
    }
    // The walks from changes did the work, and there was something to find.
    EXPECT_GT(fromChanges, 300u);
    EXPECT_GT(islandsSeen, 100u);
}

TEST(LevelUtilsTest, IslandCountsEveryKindAndMarksWhatItReached) {
    Board board(6, {"R.....", "SB...", "......"});
    std::vector<Bubble*> processed;
    auto island = LevelUtils::FindIsland(board.level, &board.At(1, 1), processed);
    auto cells = CellsOf(island);
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(processed.size(), 3u);
}

class PositionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qy_levelutils_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_)) << PlayerPrefs::Problem();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Tiles of 1 x 1 on a board of 8 columns and 5 rows, base line at y = -2.
    ScreenLayoutInfo layout_{1.0f, 1.0f, 8 * 0.91f, 5 * 0.85f, -2.0f};
    std::filesystem::path dir_;
};

TEST_F(PositionTest, CellsAreCentredAndStackDownFromAboveTheBaseLine) {
    struct Case {
        int row, column;
        float x, y;
    };
    const float left = -8 * 0.91f * 0.5f + 0.91f * 0.5f;
    const float top = -2.0f + 5 * 0.85f;
    const Case cases[] = {
        {0, 0, left, top},
        {0, 7, left + 7 * 0.91f, top},
        {1, 0, left + 0.5f, top - 0.85f},  // odd rows sit half a tile right
        {4, 3, left + 3 * 0.91f, top - 4 * 0.85f},
        {-1, 2, left + 0.5f + 2 * 0.91f, top + 0.85f},
    };
    for (const auto& tc : cases) {
        Vector2 p = LevelUtils::CalculatePosition(layout_, tc.row, tc.column);
        EXPECT_NEAR(p.x, tc.x, 1e-5f) << tc.row << ", " << tc.column;
        EXPECT_NEAR(p.y, tc.y, 1e-5f) << tc.row << ", " << tc.column;
    }
    // The board is symmetric about x = 0.
    EXPECT_NEAR(LevelUtils::CalculatePosition(layout_, 0, 0).x,
                -LevelUtils::CalculatePosition(layout_, 0, 7).x, 1e-5f);
}

TEST_F(PositionTest, ScrollOffsetRaisesEveryCell) {
    Vector2 built = LevelUtils::CellPosition(layout_, 3, 2);
    EXPECT_EQ(LevelUtils::CalculatePosition(layout_, 3, 2), built);
    PlayerPrefs::SetFloat(PrefKeys::ScrolledHeight.Name, 1.5f);
    Vector2 scrolled = LevelUtils::CalculatePosition(layout_, 3, 2);
    EXPECT_FLOAT_EQ(scrolled.x, built.x);
    EXPECT_FLOAT_EQ(scrolled.y, built.y + 1.5f);
}

TEST_F(PositionTest, FreeCellsIncludeRowsAboveAndBelowTheBoard) {
    Board board(8, {"RR.RRRRR", "RRRRRRR", "RRRRRRRR"});
    // Around (0,3): itself is taken, row -1 (odd) offers (−1,2) and (−1,3), then (0,2).
    auto free = LevelUtils::GetEmptyNeighbours(board.level, 0, 3, layout_);
    std::vector<Cell> cells;
    for (const auto& e : free) cells.emplace_back(e.Row, e.Column);
    EXPECT_EQ(cells, (std::vector<Cell>{{-1, 2}, {-1, 3}, {0, 2}}));
    for (const auto& e : free)
        EXPECT_EQ(e.Position, LevelUtils::CalculatePosition(layout_, e.Row, e.Column));
    // Below the board (row Rows = 3, odd): (3,3) and (3,4) under (2,4); the cell itself is
    // taken. At the right edge the odd row's last column is not offered.
    cells.clear();
    for (const auto& e : LevelUtils::GetEmptyNeighbours(board.level, 2, 4, layout_))
        cells.emplace_back(e.Row, e.Column);
    EXPECT_EQ(cells, (std::vector<Cell>{{3, 3}, {3, 4}}));
    cells.clear();
    for (const auto& e : LevelUtils::GetEmptyNeighbours(board.level, 2, 7, layout_))
        cells.emplace_back(e.Row, e.Column);
    EXPECT_EQ(cells, (std::vector<Cell>{{3, 6}}));
}

}  // namespace
}  // namespace qy
