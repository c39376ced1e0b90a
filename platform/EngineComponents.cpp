#include "platform/EngineComponents.hpp"

#include "platform/Camera.hpp"
#include "platform/ComponentRegistry.hpp"
#include "platform/SpriteRenderer.hpp"

namespace qy {

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor);
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
}

}  // namespace qy
