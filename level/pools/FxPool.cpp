/*
 * Finds the effect pool that goes with a bubble or cover type, and gathers the pools for work on
 * the whole level. Each lookup casts the type to its number and lets PoolList::At check it against
 * the list, so the result can be null. The name passed along serves the log line.
 */
#include "level/pools/FxPool.hpp"

#include "level/pools/ObjectPool.hpp"
#include "level/pools/PoolList.hpp"

namespace qy {

ObjectPool* FxPool::GetColorBubbleParticlePool(ColorBubbleType type) const {
    return PoolList::At(ColorBubbleParticlePools, static_cast<std::int32_t>(type),
                        "ColorBubbleParticlePools");
}
ObjectPool* FxPool::GetBlockerBubbleParticlePool(BlockerBubbleType type) const {
    return PoolList::At(BlockerBubbleParticlePools, static_cast<std::int32_t>(type),
                        "BlockerBubbleParticlePools");
}
ObjectPool* FxPool::GetBoosterBubbleParticlePool(BoosterBubbleType type) const {
    return PoolList::At(BoosterBubbleParticlePools, static_cast<std::int32_t>(type),
                        "BoosterBubbleParticlePools");
}
ObjectPool* FxPool::GetCollectableBubbleParticlePool(CollectableBubbleType type) const {
    return PoolList::At(CollectableBubbleParticlePools, static_cast<std::int32_t>(type),
                        "CollectableBubbleParticlePools");
}
ObjectPool* FxPool::GetCoverParticlePool(CoverType type) const {
    return PoolList::At(CoverParticlePools, static_cast<std::int32_t>(type), "CoverParticlePools");
}

// The list is built afresh on each call from the references as they stand, so keep it no longer
// than the pools live. Null entries, such as an unset entry 0, are skipped.
std::vector<ObjectPool*> FxPool::AllPools() const {
    std::vector<ObjectPool*> all;
    for (const auto* list :
         {&ColorBubbleParticlePools, &BlockerBubbleParticlePools, &BoosterBubbleParticlePools,
          &CollectableBubbleParticlePools, &CoverParticlePools})
        PoolList::Append(all, *list);
    if (ObjectPool* p = LeafParticlePool.get()) all.push_back(p);
    if (ObjectPool* p = EnergyBubblePool.get()) all.push_back(p);
    return all;
}

}  // namespace qy
