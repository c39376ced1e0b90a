/*
 * Sends a copy home through ObjectPool::ReturnObject; one already queued still answers true.
 */
#include "level/pools/PooledObject.hpp"

#include "level/pools/ObjectPool.hpp"

namespace qy {

bool PooledObject::ReturnToPool() {
    ObjectPool* pool = Pool.get();
    if (!pool) return false;
    pool->ReturnObject(&gameObject());
    return true;
}

}  // namespace qy
