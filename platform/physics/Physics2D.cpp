/*
 * Forwards static physics queries and gravity to the current engine's PhysicsWorld. With no
 * current engine, queries come back empty and SetGravity does nothing, so callers need no check of
 * their own.
 */
#include "platform/physics/Physics2D.hpp"

#include "platform/loop/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace qy {

namespace {

PhysicsWorld* CurrentWorld() {
    return Engine::HasCurrent() ? &Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return {};
    return w->RaycastAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // The world lists colliders around the origin first and the others by distance, so the front
    // hit is the nearest.
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return nullptr;
    // The final true stops after one collider; the world sorts matches by enabling order, so that
    // is the earliest enabled.
    auto found = w->OverlapPointAll(point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return {};
    return w->OverlapPointAll(point, layerMask, false);
}

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = CurrentWorld();
    // The fallback equals the gravity a new PhysicsWorld starts with.
    return w ? w->gravity() : Vector2{0.0f, -9.81f};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* w = CurrentWorld()) w->SetGravity(gravity);
}

}  // namespace qy
