/*
 * Keeps the running totals of an attempt by adding up collection events. The constructor
 * subscribes before it calls Reset, and the destructor drops the same three subscriptions, so the
 * event bus is not left with a dead listener. Score is only zeroed here; no handler adds to it.
 */
#include "rules/GameState.hpp"

#include "services/EventManager.hpp"

namespace qy {

GameState::GameState() {
    EventManager::RegisterListener<BubblesCollectedEvent>(this);
    EventManager::RegisterListener<CollectablesCollectedEvent>(this);
    EventManager::RegisterListener<LeavesCollectedEvent>(this);
    Reset();
}

GameState::~GameState() {
    EventManager::UnregisterListener<BubblesCollectedEvent>(this);
    EventManager::UnregisterListener<CollectablesCollectedEvent>(this);
    EventManager::UnregisterListener<LeavesCollectedEvent>(this);
}

void GameState::Reset() {
    Score = 0;
    ExplodedBubbles.clear();
    for (int i = 0; i < EnumCount<ColorBubbleType>(); ++i)
        ExplodedBubbles[static_cast<ColorBubbleType>(i)] = 0;
    CollectedCollectables.clear();
    for (int i = 0; i < EnumCount<CollectableBubbleType>(); ++i)
        CollectedCollectables[static_cast<CollectableBubbleType>(i)] = 0;
    CollectedLeaves = 0;
}

void GameState::HandleEvent(BubblesCollectedEvent e) {
    // The event must name a concrete colour: 3 of one colour adds 3 to its entry and 3 to All,
    // while an event typed All would count twice.
    ExplodedBubbles[e.Type] += e.Amount;
    ExplodedBubbles[ColorBubbleType::All] += e.Amount;
}

void GameState::HandleEvent(CollectablesCollectedEvent e) {
    CollectedCollectables[e.Type] += e.Amount;
}

void GameState::HandleEvent(LeavesCollectedEvent e) {
    CollectedLeaves += e.Amount;
}

}  // namespace qy
