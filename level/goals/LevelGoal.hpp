#pragma once

#include <string>
#include <variant>

#include "level/goals/CollectBubblesGoal.hpp"
#include "level/goals/CollectCollectablesGoal.hpp"
#include "level/goals/CollectLeavesGoal.hpp"
#include "level/goals/CollectRandomBubblesGoal.hpp"

namespace qy {

// A level goal is one of four records. Only the data and the describing text live here; whether
// a goal is met is a game rule and is decided by the rules over the per-attempt counters, so this
// folder never needs to know the game state.
using LevelGoal = std::variant<CollectBubblesGoal, CollectCollectablesGoal, CollectLeavesGoal,
                               CollectRandomBubblesGoal>;

inline std::string GoalText(const LevelGoal& goal) {
    return std::visit([](const auto& g) { return g.ToString(); }, goal);
}

}  // namespace qy
