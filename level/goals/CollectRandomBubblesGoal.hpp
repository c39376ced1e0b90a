#pragma once

#include <string>

#include "level/board/BubbleTypes.hpp"

namespace qy {

// Collect Amount bubbles of the colour that slot Type resolves to in this attempt.
struct CollectRandomBubblesGoal {
    RandomBubbleType Type = RandomBubbleType::Random1;
    // Not authored: the goal display fills it in at level start with the slot's colour.
    ColorBubbleType ConcreteType = ColorBubbleType::Black;
    int Amount = 0;

    // "Collect 8 random2 bubbles"
    std::string ToString() const;
    bool operator==(const CollectRandomBubblesGoal&) const = default;
};

}  // namespace qy
