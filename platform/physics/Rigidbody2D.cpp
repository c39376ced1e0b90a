/*
 * Keeps a body's settings in the component and passes changes on to the PhysicsWorld while the
 * component is active and inWorld_ is set. Setters store the value first, so a change made while
 * inactive waits in the fields until OnEnable registers the component. Velocity is read back from
 * the world when possible, with the stored value as the fallback.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace qy {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (gravityScale_ == scale) return;
    gravityScale_ = scale;
    SettingsChanged();
}

Vector2 Rigidbody2D::velocity() const {
    Vector2 v = velocity_;
    if (!inWorld_) return v;
    if (PhysicsWorld* w = world(); w && isActiveAndEnabled()) w->BodyVelocity(*this, v);
    return v;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (!inWorld_) return;
    if (PhysicsWorld* w = world(); w && isActiveAndEnabled()) w->SetBodyVelocity(*this, velocity);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    SettingsChanged();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Forces are not stored: one given to a kinematic, inactive or unregistered body is dropped,
    // not applied later.
    if (bodyType_ != RigidbodyType2D::Dynamic || !isActiveAndEnabled() || !inWorld_) return;
    if (PhysicsWorld* w = world()) w->ApplyForce(*this, force, mode == ForceMode2D::Impulse);
}

void Rigidbody2D::OnEnable() {
    engine().GetSystem<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
    if (!inWorld_) return;
    // Keep what the body was doing, so a body that comes back resumes it.
    velocity_ = velocity();
    // Comes after the velocity read, which asks the world only while inWorld_ is set.
    if (PhysicsWorld* w = world()) w->RemoveRigidbody(*this);
}

void Rigidbody2D::SettingsChanged() {
    if (!isActiveAndEnabled() || !inWorld_) return;
    if (PhysicsWorld* w = world()) w->RigidbodyChanged(*this);
}

PhysicsWorld* Rigidbody2D::world() const {
    return engine().FindSystem<PhysicsWorld>();
}

}  // namespace qy
