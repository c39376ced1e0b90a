/*
 * Takes the group that LevelUtils::GetMatches finds from the touched bubble and adds itself last,
 * even when no colour bubble was touched.
 */
#include "level/bubbles/RainbowBoosterBubble.hpp"

#include "level/board/LevelUtils.hpp"

namespace qy {

std::vector<Bubble*> RainbowBoosterBubble::Resolve(Level& level, Bubble*, Bubble* touchedBubble) {
    std::vector<Bubble*> hit;
    if (auto* colour = BubbleAs<ColorBubble>(touchedBubble))
        for (ColorBubble* b : LevelUtils::GetMatches(level, *colour)) hit.push_back(b);
    hit.push_back(this);
    return hit;
}

}  // namespace qy
