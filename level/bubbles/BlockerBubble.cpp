/*
 * Picks the burst pool by blocker type and leaves placing to PlaceFx.
 */
#include "level/bubbles/BlockerBubble.hpp"

#include "level/pools/FxPool.hpp"

namespace qy {

void BlockerBubble::ShowExplosionFx(FxPool& fxPool) {
    PlaceFx(fxPool.GetBlockerBubbleParticlePool(Type));
}

}  // namespace qy
