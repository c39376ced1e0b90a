#pragma once

#include "platform/Component.hpp"
#include "platform/Rect.hpp"
#include "platform/Ref.hpp"

namespace qy {

class AdOverlay;
class SpriteRenderer;

// The look of the desktop ad: a dark backdrop over the whole view, a "video" panel, a bar
// that fills while the countdown runs and a close button in the top-right corner. It sits
// above everything (sorting orders from kSortingOrder up) and follows the main camera.
class AdOverlayView : public Component {
  public:
    static constexpr int kSortingOrder = 30000;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The close button's area in world units (follows the camera).
    Rect closeButtonRect() const { return closeRect_; }

  private:
    SpriteRenderer* MakePart(const char* name, int order);
    void Layout();

    Ref<AdOverlay> overlay_;
    Ref<SpriteRenderer> backdrop_;
    Ref<SpriteRenderer> video_;
    Ref<SpriteRenderer> barBack_;
    Ref<SpriteRenderer> bar_;
    Ref<SpriteRenderer> close_;
    Rect closeRect_;
};

}  // namespace qy
