#pragma once

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/Popup.hpp"

namespace qy {

class LevelController;

// The bobbing button that slides in when the shots run low on a big board: three more
// bubbles for a video.
class FreeBubblesBtn : public Component {
  public:
    // Where the button slides to when it is offered (its horizontal anchor).
    static constexpr float kShownX = 150.0f;
    Vector2 StartPos;

    void Start() override;
    void OnFreeBubblesBtnPressed();

  private:
    void OnShow();
    void OnRestart();
};

class FreeBubblePopup : public Popup {
  public:
    static constexpr int kBubbles = 3;

    void Start() override;
    void OnDestroy() override;
    void OnWatchLuckyButtonPressed();

    // The close button: reported, then closed.
    void OnCloseButtonPressed();

  private:
    void OnRewardVideoComplete(int entryPoint);
    LevelController* controller() const;
    int rewardListener_ = 0;
};

}  // namespace qy
