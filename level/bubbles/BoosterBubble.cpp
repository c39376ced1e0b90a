#include "level/BoosterBubble.hpp"

#include "level/FxPool.hpp"

namespace qy {

void BoosterBubble::ShowExplosionFx(FxPool& fxPool) {
    PlaceFx(fxPool.GetBoosterBubbleParticlePool(Type));
}

}  // namespace qy
