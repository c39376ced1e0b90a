/*
 * Returns the occupied neighbours in table order with the bomb itself last, ignoring both bubble
 * arguments.
 */
#include "level/bubbles/BombBoosterBubble.hpp"

#include "level/board/LevelUtils.hpp"

namespace qy {

std::vector<Bubble*> BombBoosterBubble::Resolve(Level& level, Bubble*, Bubble*) {
    std::vector<Bubble*> hit = LevelUtils::GetNeighbours(level, *this);
    hit.push_back(this);
    return hit;
}

}  // namespace qy
