#include "level/pools/ObjectPool.hpp"

#include <algorithm>

#include "level/pools/PooledObject.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {

void ObjectPool::Initialize() {
    for (int i = 0; i < InitialSize; ++i) {
        GameObject* copy = CreateInstance();
        if (!copy) return;
        copy->SetActive(false);
        instances.emplace_back(copy);
        queued_.Assign(copy, copy);
    }
}

GameObject* ObjectPool::GetObject() {
    GameObject* object = nullptr;
    // Copies destroyed behind the pool's back (a scene unload) are skipped.
    while (!object && !instances.empty()) {
        if (const Ref<GameObject>* entry = queued_.Find(instances.front().address());
            entry && *entry == instances.front())
            queued_.Erase(instances.front().address());
        object = instances.front().get();
        instances.pop_front();
        if (object && object->IsDestroying()) object = nullptr;
    }
    if (!object) object = CreateInstance();
    if (!object) return nullptr;
    object->BeginNewUse();
    object->SetActive(true);
    return object;
}

void ObjectPool::ReturnObject(GameObject* object) {
    if (!object || IsQueued(object)) return;
    object->SetActive(false);
    // Back under the pool: a copy left under another pooled object (a cover under its
    // bubble) would otherwise be handed out by that object's pool, or shift its children.
    if (object->transform().parent() != &transform()) object->transform().SetParent(&transform());
    instances.emplace_back(object);
    queued_.Assign(object, object);
}

void ObjectPool::Reset() {
    std::vector<Ref<GameObject>> active;
    for (PooledObject* p : gameObject().GetComponentsInChildren<PooledObject>(true)) {
        // Only this pool's copies: other pools' objects may sit below ours (covers on
        // bubbles) and must go back to their own pool.
        if (p->Pool.get() == this && p->gameObject().activeSelf())
            active.emplace_back(&p->gameObject());
    }
    for (auto& ref : active) ReturnObject(ref.get());
}

void ObjectPool::SetTemplateKey(std::string key) {
    templateKey_ = std::move(key);
    Template = templateKey_.empty() ? nullptr : Resources::LoadTemplate(templateKey_);
}

GameObject* ObjectPool::CreateInstance() {
    GameObject* copy = nullptr;
    if (MakeCopy) {
        copy = MakeCopy(transform());
    } else if (Template) {
        copy = Instantiate(Template, &transform());
    } else {
        Debug::LogError("ObjectPool " + gameObject().name() + " has no template");
        return nullptr;
    }
    if (!copy) return nullptr;
    if (copy->transform().parent() != &transform())
        copy->transform().SetParent(&transform(), false);
    auto* pooled = copy->GetComponent<PooledObject>();
    if (!pooled) pooled = copy->AddComponent<PooledObject>();
    pooled->Pool = this;
    return copy;
}

std::size_t ObjectPool::idleCount() const {
    return static_cast<std::size_t>(std::count_if(
        instances.begin(), instances.end(), [](const Ref<GameObject>& r) { return r.get(); }));
}

bool ObjectPool::IsQueued(const GameObject* object) const {
    if (!object) return false;
    const Ref<GameObject>* entry = queued_.Find(object);
    return entry && entry->get() == object;
}

}  // namespace qy
