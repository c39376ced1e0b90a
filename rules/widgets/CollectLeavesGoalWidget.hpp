#pragma once

#include "level/goals/LeavesCollectedEvent.hpp"
#include "rules/widgets/LevelGoalWidget.hpp"
#include "services/IEventListener.hpp"

namespace qy {

// The counter of the leaves goal: every released leaf counts it down.
class CollectLeavesGoalWidget : public LevelGoalWidget,
                                public IEventListener<LeavesCollectedEvent> {
  public:
    int numLeaves = 0;

    void Initialize(int amount);
    void HandleEvent(LeavesCollectedEvent evt) override;

    void Start() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace qy
