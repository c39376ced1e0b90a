/*
 * Builds the text GoalText returns for a leaves goal.
 */
#include "level/goals/CollectLeavesGoal.hpp"

namespace qy {

std::string CollectLeavesGoal::ToString() const {
    return "Collect " + std::to_string(Amount) + " leaves";
}

}  // namespace qy
