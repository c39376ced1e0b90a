/*
 * Builds the blast list by scanning the level's tiles row by row for visible colour bubbles of the
 * shot's type.
 */
#include "level/bubbles/ColorBombBubble.hpp"

#include "level/board/Level.hpp"
#include "level/bubbles/ColorBubble.hpp"

namespace qy {

std::vector<Bubble*> ColorBombBubble::Resolve(Level& level, Bubble* shotBubble) {
    std::vector<Bubble*> hit;
    if (auto* shot = BubbleAs<ColorBubble>(shotBubble)) {
        for (const auto& row : level.Tiles)
            for (Bubble* b : row)
                if (auto* colour = BubbleAs<ColorBubble>(b);
                    colour && colour->Type == shot->Type && colour->Visible())
                    hit.push_back(colour);
    }
    // Added even when the shot is not a colour bubble, so the list is never empty.
    hit.push_back(this);
    return hit;
}

}  // namespace qy
