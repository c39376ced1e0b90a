#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/sdk/AdOverlayView.hpp"

namespace qy {

class CanvasGroup;

// Tells the player, once a run, that progress is not being kept: the store could only be read
// (a read-only data folder) or a write failed (a full disk). A notice across the top of the
// screen, over every scene, that fades away after a few seconds and takes no touches. It lives
// with the persistent services, so it is shown on the first screen and also when saving stops
// working later in the run.
class SaveNotice : public Component {
  public:
    static constexpr const char* kText =
        "Progress cannot be saved: the game's data folder is read-only or the disk is full. "
        "You can play on, but what you win now is lost when the game closes.";
    static constexpr float kShownSeconds = 6.0f;
    static constexpr float kFadeSeconds = 0.5f;
    // Above the screens, the popups and the scene fade (the notice is read while the first
    // screen fades to the map), below a shown ad.
    static constexpr int kSortingOrder = AdOverlayView::kSortingOrder - 50;

    bool told() const { return told_; }
    // The notice while it is on screen, or null.
    GameObject* notice() const { return notice_.get(); }

    void Update() override;

  private:
    void Show();

    bool told_ = false;
    float shownFor_ = 0.0f;
    Ref<GameObject> notice_;
    Ref<CanvasGroup> group_;
};

}  // namespace qy
