#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"

namespace qy {

class ObjectPool;

// Lookups into the scene's lists of pools, which are indexed by enumeration numbers.
class PoolList {
  public:
    // The pool at the index; null, with a log line naming the list, when the scene's list
    // has no such entry (a content fault that would otherwise read past the list).
    static ObjectPool* At(const std::vector<Ref<ObjectPool>>& list, std::int32_t index,
                          std::string_view listName);
    static void Append(std::vector<ObjectPool*>& out, const std::vector<Ref<ObjectPool>>& list);
};

}  // namespace qy
