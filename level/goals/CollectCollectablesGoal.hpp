/*
 * Holds a goal to collect Amount collectables; Type counts in comparisons but does not appear in
 * the text.
 */
#pragma once

#include <string>

#include "level/board/BubbleTypes.hpp"

namespace qy {

struct CollectCollectablesGoal {
    CollectableBubbleType Type = CollectableBubbleType::Fish;
    int Amount = 0;

    // "Collect 3 collectables"
    std::string ToString() const;
    bool operator==(const CollectCollectablesGoal&) const = default;
};

}  // namespace qy
