#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"

namespace qy {

class Component;
class Engine;

// An object in the scene: a name, an active flag, a tag, a physics layer, a Transform and
// components. Objects are owned by the engine; hold them through Ref (or UseRef for pooled
// objects), never through raw pointers kept across frames.
class GameObject : public Object {
  public:
    // Creates an active object in the running engine, under parent when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name, or nullptr.
    static GameObject* Find(std::string_view name);
    // Marks for destruction; it takes effect at the end of the frame in which the delay
    // has passed. Destroying twice is harmless.
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from Destroy until destruction takes effect.
    bool IsDestroying() const { return destroyRequested_; }
    bool keptAcrossScenes() const { return dontDestroyOnLoad_; }

    // Pools count each take of an object; a delayed step remembers the count it began
    // with and checks it is still acting on the same use (see UseRef).
    std::uint32_t useCount() const { return useCount_; }
    void BeginNewUse() { ++useCount_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls fn on each T that GetComponentsInChildren would list, in its order, without
    // building the list; fn must leave the hierarchy as it is.
    template <class T, class Fn>
    void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The frame hooks any of the components asks for, all together (the bits of
    // Component's hook mask); kept until the set of components changes.
    std::uint32_t componentHooks() const { return hooksKnown_ ? hooks_ : GatherComponentHooks(); }

    // Adds a component that was made elsewhere (the template loader makes them by name).
    Component* AttachComponent(std::unique_ptr<Component> component, std::uint32_t hookMask);

    Engine& engine() const { return *engine_; }

  private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string name);

    // Runs the enable/disable hooks after activation or parent changes.
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void RefreshActiveInHierarchy();
    void RefreshComponents();
    bool HasLiveComponentInTree() const;

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    std::uint32_t useCount_ = 0;
    std::uint64_t serial_ = 0;  // creation order, for Find
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Beside each component, its concrete type (null once it is being destroyed): a first
    // look-up reads this one short array instead of every component in turn, each in a
    // different place in memory.
    std::vector<const std::type_info*> componentTypes_;
    // Starts the component's destruction as far as look-ups are concerned.
    void MarkComponentDestroying(Component& component);

    // GetComponent answers from here once asked: the scan with dynamic_cast is costly, and
    // drawing and layout ask the same objects every frame. Emptied whenever the set of
    // components changes (added, or one starts being destroyed).
    // The first few answers sit in the object itself: a fresh copy out of a pool is asked for
    // three or four kinds, and a list on the heap cost an allocation per object.
    void ForgetComponentLookups() {
        lookupCount_ = 0;
        moreLookups_.clear();
        hooksKnown_ = false;
    }
    std::uint32_t GatherComponentHooks() const;
    template <class T>
    static const void* LookupKey() {
        static const char key = 0;
        return &key;
    }
    struct Lookup {
        const void* key = nullptr;
        Component* found = nullptr;
    };
    static constexpr std::size_t kInlineLookups = 6;
    mutable std::array<Lookup, kInlineLookups> lookups_{};
    mutable std::size_t lookupCount_ = 0;
    mutable std::vector<Lookup> moreLookups_;
    mutable std::uint32_t hooks_ = 0;
    mutable bool hooksKnown_ = false;
};

// A handle to a pooled object that also remembers which use of it was meant: it answers
// "gone" once the object is destroyed or has been taken from its pool again.
template <class T>
class UseRef {
  public:
    UseRef() = default;
    UseRef(T* target) : ref_(target), use_(target ? UseCountOf(*target) : 0) {}
    T* get() const {
        T* t = ref_.get();
        return t && UseCountOf(*t) == use_ ? t : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    static std::uint32_t UseCountOf(const T& t) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return t.useCount();
        } else {
            return t.gameObject().useCount();
        }
    }
    Ref<T> ref_;
    std::uint32_t use_ = 0;
};

}  // namespace qy

#include "platform/core/Component.hpp"

namespace qy {

namespace detail {

// The component as a T, or nullptr. A component's concrete type either is a T or is not,
// and where the T sits inside it is fixed, so the answer of dynamic_cast is kept per
// concrete type, in a small table indexed by the type's address: asking an object for a
// component it lacks costs a load and a compare per component instead of a walk of the
// type hierarchy each. Two types that share a slot only cost a dynamic_cast again.
template <class T>
T* ComponentAs(Component* c, const std::type_info* type) {
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    constexpr std::size_t kSlots = 64;
    struct Verdict {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotA;
    };
    thread_local std::array<Verdict, kSlots> verdicts{};
    Verdict& v = verdicts[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    if (v.type != type) {
        T* cast = dynamic_cast<T*>(c);
        v.type = type;
        v.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotA;
        return cast;
    }
    if (v.offset == kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + v.offset);
}

template <class T>
T* ComponentAs(Component* c) {
    return ComponentAs<T>(c, &typeid(*c));
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    return static_cast<T*>(
        AttachComponent(std::make_unique<T>(std::forward<Args>(args)...), HookMaskOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    const void* key = LookupKey<T>();
    for (std::size_t i = 0; i < lookupCount_; ++i)
        if (lookups_[i].key == key) return static_cast<T*>(lookups_[i].found);
    for (const Lookup& l : moreLookups_)
        if (l.key == key) return static_cast<T*>(l.found);
    T* result = nullptr;
    for (std::size_t i = 0; i < componentTypes_.size(); ++i) {
        const std::type_info* type = componentTypes_[i];
        if (!type) continue;  // being destroyed
        if (auto* t = detail::ComponentAs<T>(components_[i].get(), type)) {
            result = t;
            break;
        }
    }
    if (lookupCount_ < kInlineLookups) {
        lookups_[lookupCount_++] = {key, result};
    } else {
        moreLookups_.push_back({key, result});
    }
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (!c->destroying_)
            if (auto* t = detail::ComponentAs<T>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T, class Fn>
void GameObject::ForEachComponentInChildren(Fn&& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroying_)
            if (auto* t = detail::ComponentAs<T>(c.get())) fn(*t);
    for (Transform* child : transform_.children())
        child->gameObject().ForEachComponentInChildren<T>(fn, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

}  // namespace qy
