/*
 * Picks the burst pool by booster type and leaves placing to PlaceFx.
 */
#include "level/bubbles/BoosterBubble.hpp"

#include "level/pools/FxPool.hpp"

namespace qy {

void BoosterBubble::ShowExplosionFx(FxPool& fxPool) {
    PlaceFx(fxPool.GetBoosterBubbleParticlePool(Type));
}

}  // namespace qy
