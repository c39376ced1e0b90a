/*
 * Keeps the box size positive and describes the box for the shared collider code.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <algorithm>
#include <cmath>

namespace qy {

namespace {
constexpr float kMinExtent = 0.001f;
}

void BoxCollider2D::SetSize(Vector2 size) {
    size = {std::max(std::fabs(size.x), kMinExtent), std::max(std::fabs(size.y), kMinExtent)};
    // Compared after clamping, so (-2, 1) over a stored (2, 1) leaves the live fixture alone.
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

Collider2D::Shape BoxCollider2D::shape() const {
    return {.kind = Shape::Kind::Box, .offset = offset(), .size = size_};
}

}  // namespace qy
