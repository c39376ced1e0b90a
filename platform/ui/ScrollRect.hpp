#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiListSlot.hpp"

namespace qy {

// A vertical scroll view: the content rect moves up and down inside the viewport rect
// (itself unless set) under a drag, keeps gliding after release with inertia, and never
// leaves its bounds. The content is expected anchored to the viewport's top (anchors
// (0,1)-(1,1), pivot (0.5,1)); contentOffset 0 shows its top, maxOffset() its bottom.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;
    bool inertia = true;
    // The share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    std::vector<std::function<void(float)>> onValueChanged;

    // How far the content is scrolled down from its top, in canvas units.
    float contentOffset() const;
    void SetContentOffset(float offset);
    float maxOffset() const;
    // 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Canvas units per second, positive when the content moves up.
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }
    bool isDragging() const { return dragging_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

    // Called every frame by the interface system: gliding and the drag velocity.
    void Tick(float dt);

  private:
    friend class UiSystem;
    UiListSlot uiSlot_;
    RectTransform* ViewRect() const;
    float PixelsPerUnit() const;
    bool dragging_ = false;
    float velocity_ = 0.0f;
    float prevOffset_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    Vector2 dragStartPointer_;
};

}  // namespace qy
