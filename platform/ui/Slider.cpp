/*
 * Maps a pointer position to a value and the value back to anchors. Pointer events go through
 * SetFromPointer to SetValue, which cleans the value, moves the fill and handle, and then notifies
 * listeners if it changed. Only pointer input respects interactable and the canvas groups; code
 * can set the value regardless.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace qy {

float Slider::Clean(float v) const {
    // Sorted because the limits may be given in reverse, and std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compares cleaned values, so a drag that still rounds to the same step stays silent.
    if (value_ == before) return;
    auto listeners = onValueChanged;
    for (auto& l : listeners)
        if (l) l(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Only the horizontal anchors follow the value; the vertical ones keep their layout.
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {n, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {n, handle->anchorMin.y};
        handle->anchorMax = {n, handle->anchorMax.y};
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    Rect r = rt.rect();
    if (r.width <= 0.0f) return;
    // r.x is the left edge relative to the pivot. For a width of 200 and pivot 0.5 it is -100, so
    // a local x of 40 gives 0.7, which the default whole-number range rounds to 1.
    float t = std::clamp((rt.ScreenToLocalPoint(screen).x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button == PointerEventData::Button::Left) SetFromPointer(data.position);
}
void Slider::OnBeginDrag(PointerEventData& data) {
    SetFromPointer(data.position);
}
void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data.position);
}

void Slider::Start() {
    // Applies limits set since the value was stored, without notifying listeners.
    value_ = Clean(value_);
    UpdateVisuals();
}

}  // namespace qy
