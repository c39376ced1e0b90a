#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "level/board/Level.hpp"
#include "level/board/ScreenLayoutInfo.hpp"
#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

// Stateless queries over the board grid. Every list comes out in a fixed order (the neighbour
// table below), because the rules resolve shots in that order and replays must agree.
//
// Neighbours of (r, c), in order:   r even       r odd
//                                   (r-1, c-1)   (r-1, c)
//                                   (r-1, c)     (r-1, c+1)
//                                   (r, c-1)     (r, c-1)
//                                   (r, c+1)     (r, c+1)
//                                   (r+1, c-1)   (r+1, c)
//                                   (r+1, c)     (r+1, c+1)
class LevelUtils {
  public:
    // A free cell and where a bubble placed in it would stand.
    struct EmptyTileInfo {
        int Row = 0;
        int Column = 0;
        Vector2 Position;
    };

    // The six neighbour cells of (row, column) in table order, on or off the board.
    static std::array<std::pair<int, int>, 6> NeighbourCells(int row, int column) {
        // An odd row sits half a cell to the right, so its upper and lower neighbours are the
        // cells at c and c + 1 instead of c - 1 and c.
        const int shift = (row & 1) ? 0 : -1;
        return {{{row - 1, column + shift},
                 {row - 1, column + shift + 1},
                 {row, column - 1},
                 {row, column + 1},
                 {row + 1, column + shift},
                 {row + 1, column + shift + 1}}};
    }

    // The occupied neighbour cells of the bubble's cell.
    static std::vector<Bubble*> GetNeighbours(const Level& level, const Bubble& bubble);
    // The bubble's own cell, then its occupied neighbours.
    static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, const Bubble& bubble);
    // Everything reachable in at most `radius` steps through occupied cells; an empty cell
    // blocks the growth. A radius of 1 or less is the one-step neighbourhood.
    static std::vector<Bubble*> GetNeighboursInRadius(const Level& level, const Bubble& bubble,
                                                      int radius);
    // Appends the bubble at the cell when there is one and the list does not hold it yet.
    static void AddNeighbour(const Level& level, std::vector<Bubble*>& neighbours, int row,
                             int column);
    // The occupied cells at exactly `radius` steps, whether or not the cells between are
    // occupied; radius 0 is the bubble alone.
    static std::vector<Bubble*> GetRing(const Level& level, Bubble& bubble, int radius);
    // The cells of GetRing's ring of `radius` >= 1 around (row, column), in its order, on or
    // off the board: visit(r, c) for each.
    template <class Visit>
    static void ForEachRingCell(int row, int column, int radius, Visit&& visit) {
        const int n = radius;
        const bool odd = (row & 1) != 0;
        for (int i = 1; i <= n; ++i) {
            // How far the offset rows drift right as we move i rows away: half a cell per
            // row, rounded by the parity of the centre row.
            const int k = odd ? (i + 1) / 2 : i / 2;
            const int left = column - n + k;
            const int right = column + n - i + k;
            visit(row - i, left);
            visit(row - i, right);
            visit(row + i, left);
            visit(row + i, right);
            if (i == n) {
                for (int col = left + 1; col < right; ++col) {
                    visit(row + n, col);
                    visit(row - n, col);
                }
            }
        }
        visit(row, column - n);
        visit(row, column + n);
    }

    // The same-colour group around a colour bubble, itself included. Other kinds neither
    // match nor connect.
    static std::vector<ColorBubble*> GetMatches(const Level& level, ColorBubble& colorBubble);
    static void GetMatchesRecursive(const Level& level, ColorBubble& colorBubble,
                                    std::vector<ColorBubble*>& matchedBubbles);

    // The connected group (any kinds) holding the bubble; every cell reached goes to
    // `processed`.
    static std::vector<Bubble*> FindIsland(const Level& level, Bubble* bubble,
                                           std::vector<Bubble*>& processed);
    // Every connected group with no member in row 0, in the order found (top row first, left
    // to right).
    static std::vector<std::vector<Bubble*>> FindFloatingIslands(const Level& level);

    // The free cells among (row, column) and its six neighbours whose column fits the row. Rows
    // are not checked: row -1 and row Rows are returned too; the caller decides.
    static std::vector<EmptyTileInfo> GetEmptyNeighbours(const Level& level, int row, int column,
                                                         const ScreenLayoutInfo& layoutInfo);
    static EmptyTileInfo GenerateEmptyTileInfo(const ScreenLayoutInfo& layoutInfo, int row,
                                               int column);

    // Where the cell stood when the level was built, before any scrolling.
    static Vector2 CellPosition(const ScreenLayoutInfo& layoutInfo, int row, int column);
    // Where the cell stands now: CellPosition raised by the stored "scrolled_height".
    static Vector2 CalculatePosition(const ScreenLayoutInfo& layoutInfo, int row, int column);
};

// LevelUtils::FindFloatingIslands for a board asked again and again as it changes a little
// (the rules ask after every shot). It keeps the board it saw last, less what floated then,
// so that everything it kept hangs. Only a cell that has changed since can make something
// float: a bubble gone takes away a hold from its neighbours, a bubble new may hang from
// nothing. So the walk starts from those cells only and stops as soon as it meets the top
// row or a cell already known to hang; the groups that reach neither are the islands.
// They come out as FindFloatingIslands lists them: each island walked from its first cell in
// reading order, the islands in that order. The first call (and any call after the grid has
// changed its size) walks the whole board, as does a board with a bubble outside its rows.
class FloatingIslandSearch {
  public:
    std::vector<std::vector<Bubble*>> Find(const Level& level);
    // The next Find walks the whole board.
    void Forget() { kept_.clear(); }
    // Whether the last Find started from the changed cells only.
    bool LastFromChanges() const { return lastFromChanges_; }

  private:
    struct Change {
        std::size_t cell;
        bool wasTaken;
    };
    struct Step {
        Bubble* bubble;
        std::size_t entry;  // cell * 2 + odd row
    };
    // The board at the last call, less its islands, in a flat copy with an empty border.
    std::vector<Bubble*> kept_;
    std::vector<Change> changes_;
    std::vector<std::uint32_t> seen_;  // the stamp of the walk that reached the cell
    std::vector<std::size_t> stack_;
    std::vector<std::size_t> group_;
    std::vector<std::size_t> starts_;  // the first cell of each island found
    std::vector<Step> steps_;
    std::size_t width_ = 0;
    std::uint32_t pass_ = 0;
    bool lastFromChanges_ = false;
};

}  // namespace qy
