#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/ui/Image.hpp"

namespace qy {

// The swap icon by the launcher: it turns all the time and blinks in and out, to draw the
// eye to the swap on the level that teaches it.
class CtrlSwitchIcon : public Component {
  public:
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kShownTime = 2.5f;
    static constexpr float kHiddenTime = 1.5f;

    Ref<Image> thisimg;
    // Degrees per second.
    float speed = 150.0f;

    void Start() override;
    void Update() override;

  private:
    Routine Blink();
};

}  // namespace qy
