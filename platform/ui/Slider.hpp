#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

// A horizontal slider over its own rectangle. By default it has two positions (0 and 1,
// whole numbers), as the settings switches use it: a press or drag picks the position
// nearest the pointer. The fill rect spans from the left edge to the value, the handle sits
// at the value.
class Slider : public Component,
               public IPointerDownHandler,
               public IBeginDragHandler,
               public IDragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = true;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); tells the listeners when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Start() override;

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

  private:
    void SetFromPointer(Vector2 screen);
    float Clean(float v) const;
    float value_ = 0.0f;
};

}  // namespace qy
