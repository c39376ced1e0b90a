#include "level/PooledObject.hpp"

#include "level/ObjectPool.hpp"

namespace qy {

bool PooledObject::ReturnToPool() {
    ObjectPool* pool = Pool.get();
    if (!pool) return false;
    pool->ReturnObject(&gameObject());
    return true;
}

}  // namespace qy
