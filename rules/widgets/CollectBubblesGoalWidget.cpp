/*
 * Keeps the number shown for a colour goal in one of two ways. A concrete colour goes straight to
 * CountDown, while the any-colour goal reads the board's count and lets the timed Step walk the
 * number down to it. Initialize must set the colour before Start, which uses it to choose the
 * listeners.
 */
#include "rules/widgets/CollectBubblesGoalWidget.hpp"

#include "rules/BoardBubbleCounter.hpp"
#include "services/EventManager.hpp"
#include "services/MessageCenter.hpp"

namespace qy {

CollectBubblesGoalWidget::CollectBubblesGoalWidget() {
    // Invoke and CancelInvoke refer to Step by this name, so the strings must match.
    RegisterInvokable("Step", [this] { Step(); });
}

void CollectBubblesGoalWidget::Initialize(ColorBubbleType type, int amount) {
    colorBubbleType = type;
    numBubbles = amount;
    HideTick();
    GameOver = false;
}

void CollectBubblesGoalWidget::Start() {
    LevelGoalWidget::Start();
    EventManager::RegisterListener<BubblesCollectedEvent>(this);
    MessageCenter::AddMsgListener("StopShowComplete", this,
                                  &CollectBubblesGoalWidget::OnStopShowComplete);
    // OnDestroy repeats this test, so colorBubbleType must not change between the two calls or the
    // listeners would no longer pair up.
    if (colorBubbleType == ColorBubbleType::All)
        MessageCenter::AddMsgListener("AddGoalBubble", this,
                                      &CollectBubblesGoalWidget::OnAddGoalBubble);
    listening_ = true;
}

void CollectBubblesGoalWidget::OnDestroy() {
    // Without a completed Start there is nothing to unregister.
    if (!listening_) return;
    EventManager::UnregisterListener<BubblesCollectedEvent>(this);
    MessageCenter::RemoveMsgListener("StopShowComplete", this,
                                     &CollectBubblesGoalWidget::OnStopShowComplete);
    if (colorBubbleType == ColorBubbleType::All)
        MessageCenter::RemoveMsgListener("AddGoalBubble", this,
                                         &CollectBubblesGoalWidget::OnAddGoalBubble);
    listening_ = false;
}

void CollectBubblesGoalWidget::HandleEvent(BubblesCollectedEvent evt) {
    if (colorBubbleType != ColorBubbleType::All) {
        if (evt.Type == colorBubbleType) CountDown(numBubbles, evt.Amount);
        return;
    }
    if (GameOver || evt.Type == ColorBubbleType::All) return;
    // The target is read once per event; with no counter set it is 0, and the number runs down to
    // nothing.
    tempnum = BubbleNum ? BubbleNum->intChangeNum() : 0;
    // Drops the pending step so that two bursts close together share one chain instead of counting
    // at double speed.
    CancelInvoke("Step");
    Invoke("Step", kStepDelay);
}

void CollectBubblesGoalWidget::Step() {
    // Ends the chain: from 10 with a target of 7, three steps show 9, 8 and 7, and the fourth call
    // returns here without scheduling another.
    if (tempnum >= numBubbles) return;
    Pulse();
    --numBubbles;
    ShowNumber(numBubbles);
    Invoke("Step", kStepDelay);
}

void CollectBubblesGoalWidget::ShowComplete() {
    ShowTick();
    // Also ends a pending Step chain, since a target of 0 or more is no longer below numBubbles.
    numBubbles = 0;
    ShowNumber(0);
}

void CollectBubblesGoalWidget::OnStopShowComplete() {
    GameOver = true;
}

void CollectBubblesGoalWidget::OnAddGoalBubble() {
    if (GameOver) return;
    ++numBubbles;
    ShowNumber(numBubbles);
}

}  // namespace qy
