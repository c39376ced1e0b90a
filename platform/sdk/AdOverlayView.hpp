#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Rect.hpp"

namespace qy {

class AdOverlay;
class Image;
class Text;
class RectTransform;

// The look of the desktop ad: its own canvas above every other (kSortingOrder) with a dark
// backdrop that catches every touch, a "video" panel with the seconds left, a bar that fills
// while the countdown runs and a close button in the top-right corner.
class AdOverlayView : public Component {
  public:
    static constexpr int kSortingOrder = 32000;

    void Awake() override;
    void LateUpdate() override;

    // The close button's area in screen pixels.
    Rect closeButtonScreenRect() const;

  private:
    Ref<AdOverlay> overlay_;
    Ref<Image> bar_;
    Ref<Text> countdown_;
    Ref<RectTransform> close_;
};

}  // namespace qy
