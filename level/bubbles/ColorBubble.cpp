/*
 * Resets a pooled colour bubble between uses: the sprite child's scale is recorded in Awake and
 * restored on both enable and disable, and a cover still attached on disable goes back to its own
 * pool.
 */
#include "level/bubbles/ColorBubble.hpp"

#include "level/bubbles/UpdateVisibility.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

bool ColorBubble::Visible() const {
    // childTransform is set in Awake, so before that the bubble counts as not visible.
    if (!childTransform) return false;
    auto* tracker = childTransform->gameObject().GetComponent<UpdateVisibility>();
    return tracker && tracker->Visible;
}

void ColorBubble::ShowExplosionFx(FxPool& fxPool) {
    PlaceFx(fxPool.GetColorBubbleParticlePool(Type));
}

void ColorBubble::Awake() {
    Bubble::Awake();
    childTransform = transform().GetChild(0);
    if (childTransform) originalScale = childTransform->localScale();
}

void ColorBubble::OnEnable() {
    Bubble::OnEnable();
    RestoreScale();
    // Only the field is cleared here; the cover object itself is handed back in OnDisable.
    CoverType = qy::CoverType::None;
}

void ColorBubble::OnDisable() {
    Bubble::OnDisable();
    RestoreScale();
    // A cover travels with its bubble but belongs to its own pool.
    if (transform().childCount() >= 2)
        if (auto* cover = transform().GetChild(1)->gameObject().GetComponent<PooledObject>())
            cover->ReturnToPool();
}

void ColorBubble::RestoreScale() {
    if (childTransform) childTransform->SetLocalScale(originalScale);
}

}  // namespace qy
