#pragma once

#include "level/board/BubbleTypes.hpp"
#include "level/goals/BubblesCollectedEvent.hpp"
#include "platform/core/Ref.hpp"
#include "rules/widgets/LevelGoalWidget.hpp"
#include "services/IEventListener.hpp"

namespace qy {

class BoardBubbleCounter;

// The counter of a colour goal. A single colour counts down by the collected amounts; the
// any-colour goal (All) shows the bubbles left on the board instead: up by one for every shot
// from the launcher, down one step every 0.04 s to the board's count after a burst.
class CollectBubblesGoalWidget : public LevelGoalWidget,
                                 public IEventListener<BubblesCollectedEvent> {
  public:
    static constexpr float kStepDelay = 0.04f;

    ColorBubbleType colorBubbleType = ColorBubbleType::Black;
    int numBubbles = 0;
    // The level is won: the any-colour count stops changing.
    bool GameOver = false;
    // The last board count read (any colour only).
    int tempnum = 0;
    // Set by the goals bar; read by the any-colour goal.
    Ref<BoardBubbleCounter> BubbleNum;

    CollectBubblesGoalWidget();

    void Initialize(ColorBubbleType type, int amount);
    // The board is empty: the any-colour goal shows 0 with its tick.
    void ShowComplete();

    void HandleEvent(BubblesCollectedEvent evt) override;

    void Start() override;
    void OnDestroy() override;

  private:
    void Step();
    void OnStopShowComplete();
    void OnAddGoalBubble();
    bool listening_ = false;
};

}  // namespace qy
