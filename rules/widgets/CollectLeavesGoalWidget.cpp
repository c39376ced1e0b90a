/*
 * Counts the leaves goal down by the amount in each event, with no type to filter on. The
 * listening_ flag limits unregistering to widgets whose Start has run.
 */
#include "rules/widgets/CollectLeavesGoalWidget.hpp"

#include "services/EventManager.hpp"

namespace qy {

void CollectLeavesGoalWidget::Initialize(int amount) {
    numLeaves = amount;
    HideTick();
}

void CollectLeavesGoalWidget::Start() {
    LevelGoalWidget::Start();
    EventManager::RegisterListener<LeavesCollectedEvent>(this);
    listening_ = true;
}

void CollectLeavesGoalWidget::OnDestroy() {
    if (listening_) EventManager::UnregisterListener<LeavesCollectedEvent>(this);
    listening_ = false;
}

void CollectLeavesGoalWidget::HandleEvent(LeavesCollectedEvent evt) {
    CountDown(numLeaves, evt.Amount);
}

}  // namespace qy
