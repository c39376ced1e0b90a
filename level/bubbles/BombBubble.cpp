#include "level/BombBubble.hpp"

#include "level/LevelUtils.hpp"

namespace qy {

std::vector<Bubble*> BombBubble::Resolve(Level& level, Bubble*) {
    std::vector<Bubble*> hit = LevelUtils::GetNeighbours(level, *this);
    hit.push_back(this);
    return hit;
}

}  // namespace qy
