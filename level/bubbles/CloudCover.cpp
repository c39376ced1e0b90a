/*
 * Remembers the sprite found on the cover or its children at Awake and puts it back, with the
 * drawing order, each time the cover is disabled.
 */
#include "level/bubbles/CloudCover.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace qy {

void CloudCover::Awake() {
    spriteRenderer = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    if (spriteRenderer) originalSprite = spriteRenderer->sprite();
}

void CloudCover::OnDisable() {
    if (!spriteRenderer) return;
    if (spriteRenderer->sprite() != originalSprite) spriteRenderer->SetSprite(originalSprite);
    spriteRenderer->sortingOrder = kSortingOrder;
}

}  // namespace qy
