#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

// Free coins for videos: every watched video pays 25 coins and fills one of the bar's five
// steps; the fifth also gives a booster (RewardPopup) and starts the bar again.
class FreeCoinsPopup : public Popup {
  public:
    static constexpr int kSteps = 5;
    static constexpr int kCoins = 25;
    static constexpr float kFillTime = 0.5f;

    Ref<Text> LoadPercentTxt;
    Ref<Text> ButtonPercentTxt;
    Ref<Image> LoadImg;

    // The videos watched in the present cycle, 0..4 (a stored value outside reads as 0).
    static int WatchedInCycle();

    void Start() override;
    void OnDestroy() override;
    void OnWatchAdsButtonPressed();
    void Close() override;

  private:
    void ShowCount(int n);
    void OnRewardVideoComplete(int entryPoint);
    // The newest open copy: only it takes a video's reward, so two copies (a button pressed
    // twice while the first was loading) cannot pay one video twice.
    static Ref<FreeCoinsPopup>& newest();
    int listenerId_ = 0;
    bool bonusPending_ = false;
};

}  // namespace qy
