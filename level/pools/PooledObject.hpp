#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class ObjectPool;

// Marks a copy made by an ObjectPool and remembers that pool.
class PooledObject : public Component {
  public:
    Ref<ObjectPool> Pool;

    // Hands the object back to its pool; false when the pool is gone.
    bool ReturnToPool();
};

}  // namespace qy
