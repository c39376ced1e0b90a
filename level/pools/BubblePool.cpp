/*
 * Turns a bubble, booster, blocker, collectable or cover type into the pool that supplies its
 * copies. The lookups end in PoolList::At, which uses the enumeration value as the list index, so
 * the order of each list must match its enumeration. A number without a pool gives null rather
 * than a crash here, so callers have to test the result.
 */
#include "level/pools/BubblePool.hpp"

#include "level/pools/ObjectPool.hpp"
#include "level/pools/PoolList.hpp"

namespace qy {

ObjectPool* BubblePool::GetColorBubblePool(ColorBubbleType type) const {
    return PoolList::At(ColorBubblePools, static_cast<std::int32_t>(type), "ColorBubblePools");
}
ObjectPool* BubblePool::GetBoosterBubblePool(BoosterBubbleType type) const {
    return PoolList::At(BoosterBubblePools, static_cast<std::int32_t>(type), "BoosterBubblePools");
}
ObjectPool* BubblePool::GetBlockerBubblePool(BlockerBubbleType type) const {
    return PoolList::At(BlockerBubblePools, static_cast<std::int32_t>(type), "BlockerBubblePools");
}
ObjectPool* BubblePool::GetCollectableBubblePool(CollectableBubbleType type) const {
    return PoolList::At(CollectableBubblePools, static_cast<std::int32_t>(type),
                        "CollectableBubblePools");
}
ObjectPool* BubblePool::GetCoverPool(CoverType type) const {
    return PoolList::At(CoverPools, static_cast<std::int32_t>(type), "CoverPools");
}
ObjectPool* BubblePool::GetPurchasableBoosterBubblePool(BoosterBubbleType type) const {
    return GetPurchasableBoosterBubblePool(static_cast<std::int32_t>(type));
}
ObjectPool* BubblePool::GetPurchasableBoosterBubblePool(std::int32_t type) const {
    return PoolList::At(PurchasableBoosterBubblePools, type, "PurchasableBoosterBubblePools");
}

// The lists come first, in the order written, then the two single pools. Empty references are left
// out, so no pointer in the result is null. Nothing removes duplicates: a pool set in two places
// appears twice.
std::vector<ObjectPool*> BubblePool::AllPools() const {
    std::vector<ObjectPool*> all;
    for (const auto* list : {&ColorBubblePools, &BoosterBubblePools, &BlockerBubblePools,
                             &CollectableBubblePools, &CoverPools, &PurchasableBoosterBubblePools})
        PoolList::Append(all, *list);
    if (ObjectPool* p = EnergyBubblePool.get()) all.push_back(p);
    if (ObjectPool* p = LeafPool.get()) all.push_back(p);
    return all;
}

}  // namespace qy
