/*
 * Scrolls by writing the content's anchoredPosition.y, which is the only store of the offset. Drag
 * events set it from the pointer, and Tick measures a velocity meanwhile, then uses it to glide
 * after release. Every offset written here passes through SetContentOffset, which clamps it and
 * tells the listeners.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return &RectTransform::Of(gameObject());
}

float ScrollRect::PixelsPerUnit() const {
    // Screen pixels per canvas unit of the content, from its accumulated scale.
    RectTransform* c = content.get();
    float s = c ? std::fabs(c->transform().lossyScale().y) : 1.0f;
    // A missing or collapsed scale falls back to 1, because OnDrag divides by this.
    return s > 1e-6f ? s : 1.0f;
}

float ScrollRect::maxOffset() const {
    RectTransform* c = content.get();
    if (!c) return 0.0f;
    // Content 1000 high in a viewport of 600 can scroll 400; content that fits gives 0 and can't
    // scroll.
    return std::max(0.0f, c->rect().height - ViewRect()->rect().height);
}

float ScrollRect::contentOffset() const {
    RectTransform* c = content.get();
    return c ? c->anchoredPosition.y : 0.0f;
}

void ScrollRect::SetContentOffset(float offset) {
    RectTransform* c = content.get();
    if (!c) return;
    float clamped = std::clamp(offset, 0.0f, maxOffset());
    if (c->anchoredPosition.y == clamped) return;
    c->anchoredPosition.y = clamped;
    // Calls go through a copy, so a listener may add or remove listeners without upsetting the
    // loop.
    auto listeners = onValueChanged;
    float n = verticalNormalizedPosition();
    for (auto& l : listeners)
        if (l) l(n);
}

float ScrollRect::verticalNormalizedPosition() const {
    float m = maxOffset();
    // With nothing to scroll the view counts as being at the top, which also avoids dividing by
    // zero. Otherwise offset 100 of 400 gives 0.75.
    return m <= 0.0f ? 1.0f : 1.0f - contentOffset() / m;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetContentOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * maxOffset());
}

void ScrollRect::OnPointerDown(PointerEventData& /*data*/) {
    // Touching a gliding list stops it, as on a phone.
    velocity_ = 0.0f;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!vertical) return;
    dragging_ = true;
    velocity_ = 0.0f;
    dragStartOffset_ = contentOffset();
    prevOffset_ = dragStartOffset_;
    // From where the press began, so the content stays under the finger through the
    // drag threshold too.
    dragStartPointer_ = data.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    // Measured from the start of the drag, not added up per event, so rounding and clamping don't
    // accumulate. A 50 pixel move at scale 0.5 is 100 canvas units.
    float moved = (data.position.y - dragStartPointer_.y) / PixelsPerUnit();
    SetContentOffset(dragStartOffset_ + moved);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    dragging_ = false;
    if (!inertia) velocity_ = 0.0f;
}

void ScrollRect::Tick(float dt) {
    if (dt <= 0.0f) return;
    float offset = contentOffset();
    if (dragging_) {
        // The release velocity follows the drag, smoothed over the last few frames.
        float v = (offset - prevOffset_) / dt;
        // Moves a share of the way to the newest speed: a fifth for a 0.02 s frame, all of it from
        // 0.1 s up.
        velocity_ += (v - velocity_) * std::min(1.0f, dt * 10.0f);
        prevOffset_ = offset;
        return;
    }
    if (velocity_ == 0.0f) return;
    // Raising the rate to the power dt makes the slowdown independent of the frame rate: two
    // half-second steps leave the same share as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    // Decay alone would approach zero without a clear end, so speeds under one unit per second
    // stop the glide.
    if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
    float next = offset + velocity_ * dt;
    float clamped = std::clamp(next, 0.0f, maxOffset());
    if (clamped != next) velocity_ = 0.0f;  // hit an end
    SetContentOffset(clamped);
    prevOffset_ = contentOffset();
}

void ScrollRect::OnEnable() {
    UiSystem::Of(engine()).Register(this);
}
void ScrollRect::OnDisable() {
    UiSystem::Of(engine()).Unregister(this);
    // A drag cut off by disabling doesn't resume: OnDrag ignores moves until another OnBeginDrag.
    dragging_ = false;
    velocity_ = 0.0f;
}

}  // namespace qy
