/*
 * Turns pointer events into click actions and a tint. The click tests interactability again before
 * handing over to Click, as the state may have changed since the press. ApplyTint works the tint
 * out afresh from the current state.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace qy {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Button::Click() {
    // A copy: an action may change the list (a popup rewiring its buttons).
    auto actions = onClick;
    Ref<Button> self(this);
    for (auto& action : actions) {
        if (action) action();
        // An action may destroy this button, which empties self; the remaining actions are then
        // dropped.
        if (!self) return;
    }
}

void Button::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& /*data*/) {
    // Cleared without any test, so a button disabled while held does not stay pressed.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::Button::Left || !IsInteractable()) return;
    Click();
}

void Button::Start() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::LateUpdate() {
    // interactable and the groups above are plain fields that change without notice.
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color want = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color::white();
    if (!(g->tint == want)) g->tint = want;
}

}  // namespace qy
