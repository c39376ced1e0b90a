#pragma once

#include <map>

#include "level/board/BubbleTypes.hpp"
#include "level/goals/BubblesCollectedEvent.hpp"
#include "level/goals/CollectablesCollectedEvent.hpp"
#include "level/goals/LeavesCollectedEvent.hpp"
#include "services/IEventListener.hpp"

namespace qy {

// The counters of one attempt. It listens to the three collection events on the typed event
// bus from its construction to its destruction; the rules raise them as bubbles burst, fall
// and release leaves, and the goal check reads the totals here.
class GameState : public IEventListener<BubblesCollectedEvent>,
                  public IEventListener<CollectablesCollectedEvent>,
                  public IEventListener<LeavesCollectedEvent> {
  public:
    GameState();
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    int Score = 0;
    // Colour bubbles collected per colour; every colour has an entry and All holds the total.
    std::map<ColorBubbleType, int> ExplodedBubbles;
    // Collectables collected per type; every type has an entry.
    std::map<CollectableBubbleType, int> CollectedCollectables;
    int CollectedLeaves = 0;

    // Zeroes every counter (a new attempt).
    void Reset();

    void HandleEvent(BubblesCollectedEvent e) override;
    void HandleEvent(CollectablesCollectedEvent e) override;
    void HandleEvent(LeavesCollectedEvent e) override;
};

}  // namespace qy
