#pragma once

#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class ObjectPool;

// The pools of board and shooting bubbles, covers and leaves, each list indexed by the number
// of its enumeration.
class BubblePool : public Component {
  public:
    std::vector<Ref<ObjectPool>> ColorBubblePools;
    std::vector<Ref<ObjectPool>> BoosterBubblePools;
    std::vector<Ref<ObjectPool>> BlockerBubblePools;
    std::vector<Ref<ObjectPool>> CollectableBubblePools;
    std::vector<Ref<ObjectPool>> CoverPools;                     // entry 0 (None) unused
    std::vector<Ref<ObjectPool>> PurchasableBoosterBubblePools;  // entry 0 (SuperAim) unused
    Ref<ObjectPool> EnergyBubblePool;
    Ref<ObjectPool> LeafPool;

    // The entry at the type's number; null (and logged) when the list has none.
    ObjectPool* GetColorBubblePool(ColorBubbleType type) const;
    ObjectPool* GetBoosterBubblePool(BoosterBubbleType type) const;
    ObjectPool* GetBlockerBubblePool(BlockerBubbleType type) const;
    ObjectPool* GetCollectableBubblePool(CollectableBubbleType type) const;
    ObjectPool* GetCoverPool(CoverType type) const;
    // Takes a BoosterBubbleType number but reads the purchasable list: the launcher's
    // callers pass the booster stock number, which is the purchasable type's number.
    ObjectPool* GetPurchasableBoosterBubblePool(BoosterBubbleType type) const;
    ObjectPool* GetPurchasableBoosterBubblePool(std::int32_t type) const;

    // Every pool, for the level's restart (Reset).
    std::vector<ObjectPool*> AllPools() const;
};

}  // namespace qy
