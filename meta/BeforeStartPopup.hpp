#pragma once

#include "screens/Popup.hpp"

namespace qy {

// The gift offer before a level: watch a video for a gift, or just play.
class BeforeStartPopup : public Popup {
  public:
    void Start() override;
    void OnDestroy() override;

    void OnNoButtonPressed();
    void OnWatchAdsButtonPressed();

  private:
    void OnRewardVideoComplete(int entryPoint);
    int listenerId_ = 0;
};

}  // namespace qy
