/*
 * Builds the goal's text from Amount alone, without naming Type.
 */
#include "level/goals/CollectCollectablesGoal.hpp"

namespace qy {

std::string CollectCollectablesGoal::ToString() const {
    return "Collect " + std::to_string(Amount) + " collectables";
}

}  // namespace qy
