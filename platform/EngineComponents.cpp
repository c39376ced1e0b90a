/*
 * Fills the component registry with the engine's own component types, each under a string name and
 * followed by a chain of named fields. A field is bound either to a reader together with a setter,
 * or to one member pointer alone. The strings are separate from the C++ names, so renaming a
 * member leaves its key as it was, while editing a string changes the key itself.
 */
#include "platform/EngineComponents.hpp"

#include "platform/Camera.hpp"
#include "platform/ComponentRegistry.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/TrailRenderer.hpp"

namespace qy {

// Each Register call opens the chain for one type, and the Field calls after it belong to that
// type until the semicolon.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // Only sprite and size name a setter here; colour, sorting order and the flips are bound by a
    // single pointer.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
    // All three fields are paired with setters, so a field added here that has a setter should
    // name it too.
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius)
        .Field("offset", &CircleCollider2D::offset, &CircleCollider2D::SetOffset)
        .Field("isTrigger", &CircleCollider2D::isTrigger, &CircleCollider2D::SetTrigger);
    // Shares the keys offset and isTrigger with the circle collider but describes its shape by
    // size instead of radius.
    registry.Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
        .Field("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset)
        .Field("isTrigger", &BoxCollider2D::isTrigger, &BoxCollider2D::SetTrigger);
    // bodyType: 0 dynamic, 1 kinematic.
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Field("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated);
    // controller: the name of an animator under content/Animations.
    registry.Register<Animator>("Animator")
        .Field<std::string>(
            "controller",
            [](const Animator& a) { return a.controller() ? a.controller()->name : std::string(); },
            [](Animator& a, std::string name) {
                // An animator without a controller reads as an empty name, so writing that value
                // back must do nothing: the empty name is dropped here and SetController is not
                // called.
                if (!name.empty()) a.SetController(name);
            })
        .Field("speed", &Animator::speed);
    // The speed limits are two independent entries, as are the start and end values of size and
    // colour; this table does not compare them with each other.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor);
    // Unlike the sprite renderer's, this sprite is bound without a setter.
    registry.Register<TrailRenderer>("TrailRenderer")
        .Field("emitting", &TrailRenderer::emitting)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("sprite", &TrailRenderer::sprite)
        .Field("sortingOrder", &TrailRenderer::sortingOrder);
}

}  // namespace qy
