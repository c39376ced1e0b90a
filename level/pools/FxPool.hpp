#pragma once

#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class ObjectPool;

// The effect pools of a level, each list indexed by the number of its enumeration.
class FxPool : public Component {
  public:
    std::vector<Ref<ObjectPool>> ColorBubbleParticlePools;
    std::vector<Ref<ObjectPool>> BlockerBubbleParticlePools;
    std::vector<Ref<ObjectPool>> BoosterBubbleParticlePools;
    std::vector<Ref<ObjectPool>> CollectableBubbleParticlePools;
    std::vector<Ref<ObjectPool>> CoverParticlePools;  // entry 0 (None) unused
    Ref<ObjectPool> LeafParticlePool;
    Ref<ObjectPool> EnergyBubblePool;

    // The entry at the type's number; null (and logged) when the list has none.
    ObjectPool* GetColorBubbleParticlePool(ColorBubbleType type) const;
    ObjectPool* GetBlockerBubbleParticlePool(BlockerBubbleType type) const;
    ObjectPool* GetBoosterBubbleParticlePool(BoosterBubbleType type) const;
    ObjectPool* GetCollectableBubbleParticlePool(CollectableBubbleType type) const;
    ObjectPool* GetCoverParticlePool(CoverType type) const;

    // Every effect pool, for the level's start (Initialize) and restart (Reset).
    std::vector<ObjectPool*> AllPools() const;
};

}  // namespace qy
