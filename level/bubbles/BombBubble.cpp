/*
 * Returns the occupied neighbours in table order, then the bomb itself; the shot is ignored.
 */
#include "level/bubbles/BombBubble.hpp"

#include "level/board/LevelUtils.hpp"

namespace qy {

std::vector<Bubble*> BombBubble::Resolve(Level& level, Bubble*) {
    std::vector<Bubble*> hit = LevelUtils::GetNeighbours(level, *this);
    hit.push_back(this);
    return hit;
}

}  // namespace qy
