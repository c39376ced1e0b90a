/*
 * Collects the non-empty cells of the row this bomb sits in; it enters the list through its own
 * cell.
 */
#include "level/bubbles/HorizontalBombBubble.hpp"

#include "level/board/Level.hpp"

namespace qy {

std::vector<Bubble*> HorizontalBombBubble::Resolve(Level& level, Bubble*) {
    std::vector<Bubble*> hit;
    if (Row < 0 || Row >= static_cast<int>(level.Tiles.size())) return hit;
    for (Bubble* b : level.Tiles[static_cast<std::size_t>(Row)])
        if (b) hit.push_back(b);
    return hit;
}

}  // namespace qy
