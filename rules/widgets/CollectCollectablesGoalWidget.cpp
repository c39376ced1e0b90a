/*
 * Counts a collectable goal down as matching events arrive and ignores those of other types. Start
 * subscribes and OnDestroy unsubscribes.
 */
#include "rules/widgets/CollectCollectablesGoalWidget.hpp"

#include "services/EventManager.hpp"

namespace qy {

void CollectCollectablesGoalWidget::Initialize(CollectableBubbleType type, int amount) {
    collectableType = type;
    numBubbles = amount;
    HideTick();
}

void CollectCollectablesGoalWidget::Start() {
    LevelGoalWidget::Start();
    EventManager::RegisterListener<CollectablesCollectedEvent>(this);
    listening_ = true;
}

void CollectCollectablesGoalWidget::OnDestroy() {
    // The flag keeps a widget destroyed before its Start from unregistering a listener it never
    // added.
    if (listening_) EventManager::UnregisterListener<CollectablesCollectedEvent>(this);
    listening_ = false;
}

void CollectCollectablesGoalWidget::HandleEvent(CollectablesCollectedEvent evt) {
    if (evt.Type == collectableType) CountDown(numBubbles, evt.Amount);
}

}  // namespace qy
