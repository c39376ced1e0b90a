#pragma once

#include <string>

#include "level/board/BubbleTypes.hpp"

namespace qy {

// Collect Amount bubbles of one colour; Type = All means bubbles of any colour, which the rules
// judge by the board being cleared instead of by counting.
struct CollectBubblesGoal {
    ColorBubbleType Type = ColorBubbleType::Black;
    int Amount = 0;

    // "Collect 12 red bubbles"
    std::string ToString() const;
    bool operator==(const CollectBubblesGoal&) const = default;
};

}  // namespace qy
