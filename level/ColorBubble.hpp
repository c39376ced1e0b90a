#pragma once

#include "level/Bubble.hpp"
#include "level/BubbleTypes.hpp"

namespace qy {

// An ordinary coloured bubble, optionally under a cover. Only colour bubbles match each other.
class ColorBubble : public Bubble {
  public:
    ColorBubble() = default;
    ColorBubble(int row, int column, ColorBubbleType type) : Bubble(row, column), Type(type) {}

    ColorBubbleType Type = ColorBubbleType::Black;  // never All
    qy::CoverType CoverType = qy::CoverType::None;
};

}  // namespace qy
