#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class Text;

// A check screen for the ad services on the desktop: one button asks for a rewarded video
// (as the free-coins popup would), another for an interstitial (as a level end would), and a
// line tells how many videos paid out.
class AdsCheckScreen : public Component {
  public:
    static constexpr const char* kSceneName = "AdsCheck";

    // Builds the screen's interface under a new canvas.
    static AdsCheckScreen* Create();

    void Start() override;
    void OnDestroy() override;

    void RequestRewardedVideo();
    void RequestInterstitial();
    int rewardsReceived() const { return rewards_; }

  private:
    void ShowStatus();

    Ref<Text> status_;
    int listenerId_ = 0;
    int rewards_ = 0;
};

}  // namespace qy
