/*
 * Builds the goal's text from the slot's name, not from ConcreteType.
 */
#include "level/goals/CollectRandomBubblesGoal.hpp"

namespace qy {

std::string CollectRandomBubblesGoal::ToString() const {
    return "Collect " + std::to_string(Amount) + " " + LowerCaseName(Type) + " bubbles";
}

}  // namespace qy
