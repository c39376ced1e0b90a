#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

class LevelController;

// The offer when the shots run out and the goals are not met: more bubbles for coins, for a
// video, or (the first offer on the early levels) for free; or give up and lose the level.
class OutOfBubblesPopup : public Popup {
  public:
    // The free continue (and the new button set) is offered up to this level.
    static constexpr int kFreeContinueLastLevel = 15;

    Ref<Text> numBubblesText, numAdsBubbleText, questionText, CostTxt;
    Ref<GameObject> AdsBtn, OldBtns, NewBtns;
    int Cost = 0;

    void Start() override;
    void OnDestroy() override;
    void SetInfo(LevelController* screen, int cost, bool ShowAdsButton);

    void OnBuyButtonPressed();
    void OnWatchAdsButtonPressed();
    void FreeBtn();
    void OnQuitButtonPressed();

  private:
    void OnRewardVideoComplete(int entryPoint);
    void ContinueWith(int bubbles);

    LevelController* gameScreen_ = nullptr;
    int rewardListener_ = 0;
};

}  // namespace qy
