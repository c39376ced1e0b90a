#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerHandlers.hpp"

namespace qy {

// A clickable area: a left click runs every onClick action in order, while interactable
// (and no canvas group above says otherwise). While pressed its target graphic (its own
// Image or Text unless set) is tinted with pressedTint.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color pressedTint = Color::FromRgba8(200, 200, 200);
    Color disabledTint = Color::FromRgba8(200, 200, 200, 128);

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Runs the actions as a click would (ignores interactable, like code calling them).
    void Click();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void Start() override;
    void LateUpdate() override;

  private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace qy
