#include "level/AutoKillPooled.hpp"

#include "level/PooledObject.hpp"
#include "platform/Time.hpp"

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
