/*
 * Shows one of two sprites on an image, which Awake takes from its own object when none was
 * assigned.
 */
#include "screens/SpriteSwapper.hpp"

#include "platform/core/GameObject.hpp"

namespace qy {

void SpriteSwapper::Awake() {
    if (!image) image = GetComponent<Image>();
}

void SpriteSwapper::SwapSprite() {
    Image* target = image.get();
    if (!target) return;
    // Any sprite other than enabledSprite, even an unrelated one, changes to enabledSprite.
    target->SetSprite(target->sprite() == enabledSprite ? disabledSprite : enabledSprite);
}

void SpriteSwapper::SetEnabled(bool enabled) {
    if (Image* target = image.get()) target->SetSprite(enabled ? enabledSprite : disabledSprite);
}

}  // namespace qy
