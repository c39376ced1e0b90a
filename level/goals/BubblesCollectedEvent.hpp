#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

// Raised when colour bubbles are destroyed or fall.
struct BubblesCollectedEvent {
    ColorBubbleType Type = ColorBubbleType::Black;
    int Amount = 0;
};

}  // namespace qy
