#pragma once

#include "platform/physics/Collider2D.hpp"

namespace qy {

// A circle of radius world units (before scale; scaled by the larger of |scale.x|, |scale.y|).
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    // Negative or zero radii are raised to a tiny positive one: Box2D needs some extent.
    void SetRadius(float radius);
    Shape shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace qy
