/*
 * Builds the text GoalText returns for a one-colour goal.
 */
#include "level/goals/CollectBubblesGoal.hpp"

namespace qy {

std::string CollectBubblesGoal::ToString() const {
    return "Collect " + std::to_string(Amount) + " " + LowerCaseName(Type) + " bubbles";
}

}  // namespace qy
