/*
 * Declares the platform's own component types and the field names templates may set on them.
 * ComponentRegistry::Global calls this while building the shared registry. A Register call opens a
 * type and the chained Field calls add to it, giving either a data member or a getter and setter
 * pair.
 */
#include "platform/core/EngineComponents.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/UiComponents.hpp"

namespace qy {

// Use only the registry passed in: calling Global() from here would re-enter the initialiser that
// is still running.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    // The clip is given by code (the game's sounds are made at start-up, not loaded).
    registry.Register<AudioSource>("AudioSource")
        .Field("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Field("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Field("volume", &AudioSource::volume, &AudioSource::SetVolume);
    // Values for sprite and size go through setters, while the others are assigned straight to the
    // member. ComponentRegistry::Add writes fields before attaching, so these setters run on a
    // component that has no object yet.
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius)
        .Field("offset", &CircleCollider2D::offset, &CircleCollider2D::SetOffset)
        .Field("isTrigger", &CircleCollider2D::isTrigger, &CircleCollider2D::SetTrigger);
    // The names offset and isTrigger are declared again because FindField searches only its own
    // type's list.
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
    UiComponents::Register(registry);
}

}  // namespace qy
