#pragma once

#include <string>

namespace qy {

// Its presence makes the level hang a row of leaves above the top row.
struct CollectLeavesGoal {
    int Amount = 0;

    // "Collect 5 leaves"
    std::string ToString() const;
    bool operator==(const CollectLeavesGoal&) const = default;
};

}  // namespace qy
