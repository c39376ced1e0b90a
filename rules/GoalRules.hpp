#pragma once

#include "level/goals/LevelGoal.hpp"

namespace qy {

class GameState;

// Whether a goal is met by the attempt's counters. The any-colour goal answers by its
// counter too, but the goal check judges it by the board instead (IsAllBubble).
bool IsComplete(const LevelGoal& goal, const GameState& state);
// True only for the goal of collecting bubbles of any colour.
bool IsAllBubble(const LevelGoal& goal);

}  // namespace qy
