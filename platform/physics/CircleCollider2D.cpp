/*
 * Keeps the radius positive and describes the circle for the base class.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <algorithm>

namespace qy {

namespace {
constexpr float kMinRadius = 0.001f;
}

void CircleCollider2D::SetRadius(float radius) {
    radius = std::max(radius, kMinRadius);
    // Compared after clamping, so setting -1 and then 0 changes the shape only once.
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

Collider2D::Shape CircleCollider2D::shape() const {
    return {.kind = Shape::Kind::Circle, .offset = offset(), .radius = radius_};
}

}  // namespace qy
