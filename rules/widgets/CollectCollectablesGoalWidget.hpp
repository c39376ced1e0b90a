#pragma once

#include "level/board/BubbleTypes.hpp"
#include "level/goals/CollectablesCollectedEvent.hpp"
#include "rules/widgets/LevelGoalWidget.hpp"
#include "services/IEventListener.hpp"

namespace qy {

// The counter of a collectable goal (fish): it counts down by every collected amount of its
// kind.
class CollectCollectablesGoalWidget : public LevelGoalWidget,
                                      public IEventListener<CollectablesCollectedEvent> {
  public:
    CollectableBubbleType collectableType = CollectableBubbleType::Fish;
    int numBubbles = 0;

    void Initialize(CollectableBubbleType type, int amount);
    void HandleEvent(CollectablesCollectedEvent evt) override;

    void Start() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace qy
