#include "level/ColorBubble.hpp"

#include "level/FxPool.hpp"
#include "level/PooledObject.hpp"
#include "level/UpdateVisibility.hpp"
#include "platform/GameObject.hpp"

namespace qy {

bool ColorBubble::Visible() const {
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
