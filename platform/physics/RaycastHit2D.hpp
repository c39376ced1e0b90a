#pragma once

#include "platform/math/Vector2.hpp"

namespace qy {

class Collider2D;

// One hit of a 2D ray cast. The collider pointer is meant for immediate use (it is valid until
// colliders are destroyed); keep a Ref<Collider2D> to hold it longer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    // Surface normal at the hit; for a ray that starts inside the collider, minus the ray's
    // direction.
    Vector2 normal{};
    // From the ray's origin, in world units; 0 for a ray that starts inside the collider.
    float distance = 0.0f;
    // distance / the cast's length.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace qy
