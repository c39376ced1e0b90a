/*
 * Keeps idle players in a queue: GetObject takes from the front, ReturnObject appends at the back,
 * and an empty queue makes a new player. An entry can outlive its object, so entries are checked
 * when taken or counted.
 */
#include "audio/SoundFxPool.hpp"

#include <algorithm>

#include "audio/SoundFx.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

GameObject* SoundFxPool::CreateInstance() {
    GameObject* obj = GameObject::Create("SoundFx", &transform());
    obj->SetActive(false);
    obj->AddComponent<AudioSource>();
    obj->AddComponent<SoundFx>()->SetPool(this);
    ++created_;
    return obj;
}

void SoundFxPool::Initialize() {
    for (int i = 0; i < InitialSize; ++i) ReturnObject(CreateInstance());
}

GameObject* SoundFxPool::GetObject() {
    while (!idle_.empty()) {
        GameObject* obj = idle_.front().get();
        idle_.pop_front();
        // Drops the entry of a destroyed player for good and tries the next one.
        if (!obj || obj->IsDestroying()) continue;
        // Makes handles kept from the player's previous sound answer nothing.
        obj->BeginNewUse();
        obj->SetActive(true);
        return obj;
    }
    GameObject* obj = CreateInstance();
    obj->BeginNewUse();
    obj->SetActive(true);
    return obj;
}

void SoundFxPool::ReturnObject(GameObject* object) {
    if (!object) return;
    // Queued twice, one player would be handed to two sounds at once.
    bool queued = std::any_of(idle_.begin(), idle_.end(),
                              [object](const Ref<GameObject>& r) { return r.get() == object; });
    if (queued) return;
    object->SetActive(false);
    idle_.emplace_back(object);
}

std::size_t SoundFxPool::idleCount() const {
    return static_cast<std::size_t>(std::count_if(
        idle_.begin(), idle_.end(), [](const Ref<GameObject>& r) { return r.get() != nullptr; }));
}

}  // namespace qy
