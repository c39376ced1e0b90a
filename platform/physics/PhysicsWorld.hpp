#pragma once

#include <memory>
#include <vector>

#include "platform/loop/EngineSystem.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/physics/RaycastHit2D.hpp"

namespace qy {

class Engine;
class GameObject;
class Collider2D;
class Rigidbody2D;

// The 2D physics world of one engine, over Box2D. Made on first use by
// engine.GetSystem<PhysicsWorld>(); stepped once per fixed step, after FixedUpdate:
//   1. transforms moved by game code are pushed to their bodies (teleports);
//   2. Box2D steps; trigger contacts that begin are queued (the world is locked then);
//   3. moving bodies write their positions back to their transforms;
//   4. queued contacts are handed out: OnTriggerEnter2D(other) to every live component of
//      both objects, skipping a pair whose collider was disabled or whose object was
//      deactivated or destroyed in the meantime (checked again before each side).
// A trigger contact needs at least one side with a Rigidbody2D; kinematic bodies whose
// colliders are all triggers get them against static colliders too (Box2D alone would not).
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr float kMaxRayDistance = 10000.0f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    // Query conventions; both on by default (the aim line relies on them).
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         int layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask, bool firstOnly);
    bool ColliderContains(const Collider2D& collider, Vector2 point);

    // Pushes transforms changed by game code into their bodies. Runs before every step and
    // every query; callers rarely need it.
    void SyncTransforms();

    // Registration, called by the components as they are enabled, changed and disabled.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ColliderChanged(Collider2D& collider);
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    void RigidbodyChanged(Rigidbody2D& body);
    // False when the Rigidbody2D has no body at the moment (inactive object).
    bool BodyVelocity(const Rigidbody2D& body, Vector2& velocity) const;
    void SetBodyVelocity(Rigidbody2D& body, Vector2 velocity);
    void ApplyForce(Rigidbody2D& body, Vector2 force, bool impulse);

    int bodyCount() const;
    int colliderCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qy
