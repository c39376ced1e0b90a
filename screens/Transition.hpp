#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Color.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/sdk/AdOverlayView.hpp"
#include "services/SaveNotice.hpp"

namespace qy {

class GameObject;
class Image;

// One scene change behind a full-screen fade: the picture fades to a colour in the first
// half of the duration, the scene loads, and it fades back in the second half. The overlay
// lives on its own canvas ("TransitionCanvas") that survives the load.
class Transition : public Component {
  public:
    // Drawn above every screen canvas and the ad banner, and below the desktop ad overlay: a
    // fade running while an ad shows must never cover the ad's close button.
    static constexpr int kCanvasSortingOrder = AdOverlayView::kSortingOrder - 100;
    static_assert(kCanvasSortingOrder > AdBannerView::kSortingOrder);
    // The notice that progress cannot be saved stays readable through a fade.
    static_assert(kCanvasSortingOrder < SaveNotice::kSortingOrder);

    // The overlay canvas of the running transition, and the image being faded.
    static Ref<GameObject> canvasObject;
    static Ref<Image> overlay;

    static void LoadLevel(const std::string& level, float duration, Color fadeColor);

    void Awake() override;

  private:
    Routine Fade(std::string level, float duration, Color fadeColor);

    // The canvas this transition made: a second scene change started meanwhile replaces
    // canvasObject, and each must still take away its own overlay.
    Ref<GameObject> ownCanvas_;
};

}  // namespace qy
