#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/loop/Routine.hpp"

namespace qy {

class GameObject;
class Transform;
class Collider2D;
class Engine;

// Which hooks a component type overrides; the frame loop only calls those.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    // OnBecameVisible or OnBecameInvisible: the object wants to hear about its renderer.
    kHookVisibility = 1u << 3,
};

// A piece of behaviour or data attached to a GameObject. The engine calls the hooks in this
// order: Awake (once, when the object is first active), OnEnable, Start (once, before the
// first Update, only while enabled), then every frame FixedUpdate / Update / LateUpdate,
// and OnDisable, OnDestroy at the end. A component is "live" between OnEnable and OnDisable.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Delayed calls by name. Invoke(name, delay) calls the operation registered under that
    // name with RegisterInvokable; the three-argument form names the given function.
    // Calls go on while the object is inactive and end when the component is destroyed.
    void Invoke(std::string_view name, float delay);
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Routines run until they finish, are stopped, or their object is deactivated or
    // destroyed. A routine runs synchronously up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

  protected:
    void RegisterInvokable(std::string name, std::function<void()> fn);

  private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    // Routines started by this component that the scheduler still holds: stopping all of
    // them (every disable does) is free for the many components that have none.
    int routinesHeld_ = 0;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroying_ = false;
    std::size_t registrySlot_ = 0;  // where the engine's component list holds it
    std::unordered_map<std::string, std::function<void()>> invokables_;
};

template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
        mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible),
                                  decltype(&Component::OnBecameVisible)> ||
                  !std::is_same_v<decltype(&T::OnBecameInvisible),
                                  decltype(&Component::OnBecameInvisible)>)
        mask |= kHookVisibility;
    return mask;
}

}  // namespace qy

#include "platform/core/GameObject.hpp"

namespace qy {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace qy
