#include "level/BlockerBubble.hpp"

#include "level/FxPool.hpp"

namespace qy {

void BlockerBubble::ShowExplosionFx(FxPool& fxPool) {
    PlaceFx(fxPool.GetBlockerBubbleParticlePool(Type));
}

}  // namespace qy
