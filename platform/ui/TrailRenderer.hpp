#pragma once

#include <deque>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/UiListSlot.hpp"

namespace qy {

// A fading trail behind a moving object: while emitting, a point is left every
// minVertexDistance of movement; each point lives `time` seconds, narrowing from startWidth
// to endWidth and fading from startColor to endColor. Points are drawn as small sprites.
class TrailRenderer : public Component {
  public:
    struct Point {
        Vector2 position;  // world units
        float age = 0.0f;
    };

    bool emitting = true;
    float time = 0.3f;
    float minVertexDistance = 0.08f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.0f);
    std::string sprite = "fx_particle";
    int sortingOrder = 40;

    void Clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by the interface system every frame.
    void Tick(float dt);

  private:
    friend class UiSystem;
    UiListSlot uiSlot_;
    std::deque<Point> points_;
};

}  // namespace qy
