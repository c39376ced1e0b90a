/*
 * Does the bounds check and null filtering that the pool classes share.
 */
#include "level/pools/PoolList.hpp"

#include <string>

#include "level/pools/ObjectPool.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {

// An entry in range whose reference is empty counts as no pool too. With three entries, index 2
// can give a pool, while 3 and -1 give null and a log line.
ObjectPool* PoolList::At(const std::vector<Ref<ObjectPool>>& list, std::int32_t index,
                         std::string_view listName) {
    ObjectPool* pool = index >= 0 && static_cast<std::size_t>(index) < list.size()
                           ? list[static_cast<std::size_t>(index)].get()
                           : nullptr;
    if (!pool) Debug::LogError(std::string(listName) + " has no pool at " + std::to_string(index));
    return pool;
}

void PoolList::Append(std::vector<ObjectPool*>& out, const std::vector<Ref<ObjectPool>>& list) {
    for (const auto& ref : list)
        if (ObjectPool* p = ref.get()) out.push_back(p);
}

}  // namespace qy
