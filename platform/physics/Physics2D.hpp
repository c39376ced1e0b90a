#pragma once

#include <limits>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/RaycastHit2D.hpp"

namespace qy {

class Collider2D;

// Queries of the current engine's physics world. Queries see transforms as they are now
// (moved objects are synced first), report trigger colliders, and a ray that starts inside
// a collider reports it first, at distance 0 (PhysicsWorld can switch both off).
class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycast);

    // Every collider on the ray, nearest first. An infinite distance casts far beyond any
    // board (PhysicsWorld::kMaxRayDistance). A zero direction or negative distance finds nothing.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
    // The nearest hit, or an empty hit.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // A collider containing the point, or nullptr; of several, the one enabled first.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    // Every collider containing the point, in the order they were enabled.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    int layerMask = kDefaultRaycastLayers);

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
};

}  // namespace qy
