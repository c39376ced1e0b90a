/*
 * Lists the non-empty cells of the touched bubble's row in column order.
 */
#include "level/bubbles/HorizontalBombBoosterBubble.hpp"

#include "level/board/Level.hpp"

namespace qy {

std::vector<Bubble*> HorizontalBombBoosterBubble::Resolve(Level& level, Bubble*,
                                                          Bubble* touchedBubble) {
    std::vector<Bubble*> hit;
    if (!touchedBubble) return hit;
    int row = touchedBubble->Row;
    // A Row outside the board gives an empty list instead of an out-of-range read.
    if (row < 0 || row >= static_cast<int>(level.Tiles.size())) return hit;
    for (Bubble* b : level.Tiles[static_cast<std::size_t>(row)])
        if (b) hit.push_back(b);
    return hit;
}

}  // namespace qy
