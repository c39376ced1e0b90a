/*
 * Counts the time since activation and returns the object to its pool at Delay; OnEnable restarts
 * the count for each reuse.
 */
#include "level/pools/AutoKillPooled.hpp"

#include "level/pools/PooledObject.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

void AutoKillPooled::OnEnable() {
    accTime = 0.0f;
}

void AutoKillPooled::Update() {
    if (!pooledObject) pooledObject = GetComponent<PooledObject>();
    accTime += Time::deltaTime();
    if (accTime >= Delay && pooledObject) pooledObject->ReturnToPool();
}

}  // namespace qy
