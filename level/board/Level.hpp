#pragma once

#include <string>
#include <vector>

#include "level/bubbles/Bubble.hpp"

namespace qy {

// The board grid of a running level: row lists of bubbles, row 0 at the top, null for an
// empty cell. Even rows are Columns wide, odd rows Columns - 1, whatever their list length.
// The grid does not own its bubbles (they belong to the pools).
class Level {
  public:
    Level(int rows, int columns);

    // The bubble at the cell, or null when it is empty or off the board.
    Bubble* GetTile(int row, int column) const {
        if (row < 0 || column < 0 || row >= Rows || column >= WidthOf(row)) return nullptr;
        if (static_cast<std::size_t>(row) >= Tiles.size()) return nullptr;
        const auto& list = Tiles[static_cast<std::size_t>(row)];
        return static_cast<std::size_t>(column) < list.size()
                   ? list[static_cast<std::size_t>(column)]
                   : nullptr;
    }
    // Whether the column fits the width of the row's parity; the row index is not checked, so
    // row -1 and row Rows count as valid (they are where a shot may land off the board).
    bool IsValidTile(int row, int column) const;
    int WidthOf(int row) const { return (row & 1) ? oddWidth : evenWidth; }

    // Adds a row below the board. The first call also opens the spare row made at
    // construction, so it raises Rows by 2; later calls raise it by 1.
    void AddBottomRow();
    // The lowest row holding a bubble, or -1 when the board is empty.
    int GetGround() const;
    // One line per row list (the spare row included): "X" for a bubble, "O" for an empty entry.
    std::string ToString() const;

    std::vector<std::vector<Bubble*>> Tiles;
    int Rows = 0;
    int Columns = 0;
    int evenWidth = 0;
    int oddWidth = 0;
};

}  // namespace qy
