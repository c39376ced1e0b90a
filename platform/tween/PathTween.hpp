#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/tween/TweenCore.hpp"

namespace qy {

class Transform;

enum class PathSpace { World, Local };

// Moves a transform along a smooth Catmull-Rom curve that starts where the transform is
// when the tween starts and passes through every point, ending on the last. A first point
// equal to the start is not repeated. The curve is walked at constant speed (the length is
// measured on kResolution pieces per segment), so the ease shapes speed along the whole
// path, not per segment. With SetRelative the points are offsets from the start.
class PathTween : public TweenCore {
  public:
    static constexpr int kResolution = 10;

    PathTween(Transform& transform, std::vector<Vector2> points, float duration, PathSpace space);

    double LoopDuration() const override { return duration_ > 0.0f ? duration_ : 0.0; }
    // The point at fraction f (0..1) of the path's length; valid once started.
    Vector2 PointAt(float f) const;

  protected:
    bool Startup() override;
    bool Render(double loopTime) override;

  private:
    Vector2 CurvePoint(int segment, float u) const;
    Vector2 Current() const;
    void SetCurrent(Vector2 p) const;

    Transform* transform_;
    std::vector<Vector2> waypoints_;
    float duration_;
    PathSpace space_;
    std::vector<Vector2> points_;    // start, then the waypoints
    std::vector<float> cumulative_;  // path length at each piece end, kResolution per segment
};

}  // namespace qy
