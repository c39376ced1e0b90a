/*
 * Picks the burst by collectable type and clears the collected flag on every enable, so a reused
 * bubble can be counted again.
 */
#include "level/bubbles/CollectableBubble.hpp"

#include "level/pools/FxPool.hpp"

namespace qy {

void CollectableBubble::ShowExplosionFx(FxPool& fxPool) {
    PlaceFx(fxPool.GetCollectableBubbleParticlePool(Type));
}

void CollectableBubble::OnEnable() {
    Bubble::OnEnable();
    HaveCollected = false;
}

}  // namespace qy
