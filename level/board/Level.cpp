/*
 * Builds the board's row lists, grows them downward and searches them for bubbles. Tiles holds one
 * list more than Rows until the first AddBottomRow, so code here bounds rows by Rows or by the
 * list count as needed.
 */
#include "level/board/Level.hpp"

#include <algorithm>

namespace qy {

Level::Level(int rows, int columns)
    : Rows(std::max(rows, 0)),
      Columns(columns),
      evenWidth(std::max(columns, 0)),
      oddWidth(std::max(columns - 1, 0)) {
    for (int r = 0; r < Rows; ++r)
        Tiles.emplace_back(static_cast<std::size_t>(WidthOf(r)), nullptr);
    // A spare row below the board, as wide as an even row whatever its parity: the first
    // AddBottomRow makes it usable.
    Tiles.emplace_back(static_cast<std::size_t>(evenWidth), nullptr);
}

bool Level::IsValidTile(int row, int column) const {
    return column >= 0 && column < WidthOf(row);
}

void Level::AddBottomRow() {
    Tiles.emplace_back(static_cast<std::size_t>(evenWidth), nullptr);
    // With 10 rows there are 11 lists; the first call makes 12 and sets Rows to 12, the next gives
    // 13.
    Rows = static_cast<int>(Tiles.size());
}

int Level::GetGround() const {
    // Starts at the lower of the two counts, so an unopened spare row is not searched.
    for (int r = std::min(Rows, static_cast<int>(Tiles.size())) - 1; r >= 0; --r) {
        const auto& list = Tiles[static_cast<std::size_t>(r)];
        if (std::any_of(list.begin(), list.end(), [](const Bubble* b) { return b != nullptr; }))
            return r;
    }
    return -1;
}

std::string Level::ToString() const {
    std::string text;
    for (const auto& list : Tiles) {
        for (const Bubble* b : list) text += b ? 'X' : 'O';
        text += '\n';
    }
    return text;
}

}  // namespace qy
