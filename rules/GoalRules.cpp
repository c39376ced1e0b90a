/*
 * Decides whether a level goal is met by comparing its amount with the matching counter in
 * GameState. IsComplete picks the comparison by the goal's variant alternative, and reaching the
 * exact amount is enough.
 */
#include "rules/GoalRules.hpp"

#include "rules/GameState.hpp"

namespace qy {
namespace {

template <class K>
int CountOf(const std::map<K, int>& counts, K key) {
    // Uses find because operator[] cannot be called on a const map; a missing key counts as 0.
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

struct CompleteVisitor {
    const GameState& state;
    bool operator()(const CollectBubblesGoal& g) const {
        return CountOf(state.ExplodedBubbles, g.Type) >= g.Amount;
    }
    bool operator()(const CollectRandomBubblesGoal& g) const {
        return CountOf(state.ExplodedBubbles, g.ConcreteType) >= g.Amount;
    }
    bool operator()(const CollectCollectablesGoal& g) const {
        return CountOf(state.CollectedCollectables, g.Type) >= g.Amount;
    }
    bool operator()(const CollectLeavesGoal& g) const { return state.CollectedLeaves >= g.Amount; }
};

}  // namespace

bool IsComplete(const LevelGoal& goal, const GameState& state) {
    // CompleteVisitor needs an overload for every alternative of LevelGoal, or this does not
    // compile.
    return std::visit(CompleteVisitor{state}, goal);
}

bool IsAllBubble(const LevelGoal& goal) {
    const auto* bubbles = std::get_if<CollectBubblesGoal>(&goal);
    return bubbles && bubbles->Type == ColorBubbleType::All;
}

}  // namespace qy
