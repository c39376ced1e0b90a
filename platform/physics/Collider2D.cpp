/*
 * Ties a collider to the physics world: enabling registers it, disabling removes it, and the
 * setters push changes while it is registered. PhysicsWorld sets and clears inWorld_, which gates
 * those pushes.
 */
#include "platform/physics/Collider2D.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace qy {

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    // A disabled Rigidbody2D counts as absent.
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    PhysicsWorld* w = world();
    // ColliderContains pushes the object's transform first, so the test sees moves made since the
    // last step.
    return w && isActiveAndEnabled() && inWorld_ && w->ColliderContains(*this, worldPoint);
}

void Collider2D::OnEnable() {
    engine().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (!inWorld_) return;
    if (PhysicsWorld* w = world()) w->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    // A collider outside the world needs no push: AddCollider reads its shape and trigger flag
    // when it goes in.
    if (!isActiveAndEnabled() || !inWorld_) return;
    if (PhysicsWorld* w = world()) w->ColliderChanged(*this);
}

PhysicsWorld* Collider2D::world() const {
    return engine().FindSystem<PhysicsWorld>();
}

}  // namespace qy
