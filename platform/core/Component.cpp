/*
 * Turns calls on a component into work for its object and engine. Enable changes become hook
 * calls, while delayed calls and coroutines go to the engine's schedulers with this component as
 * their owner. The engine is reached through gameObject_, so apart from RegisterInvokable and
 * SetEnabled the methods need a component that is already attached.
 */
#include "platform/core/Component.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an object, or during destruction, only the flag changes and no hook runs.
    if (destroying_ || !gameObject_) return;
    bool want = on && gameObject_->activeInHierarchy();
    if (want && !live_) {
        // live_ changes before the hook, so an OnEnable that calls SetEnabled(false) finds the
        // component live and gets its OnDisable.
        live_ = true;
        engine().SyncComponentFlags(*this);
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        engine().SyncComponentFlags(*this);
        OnDisable();
    }
}

void Component::RegisterInvokable(std::string name, std::function<void()> fn) {
    invokables_[std::move(name)] = std::move(fn);
}

void Component::Invoke(std::string_view name, float delay) {
    auto it = invokables_.find(std::string(name));
    if (it == invokables_.end()) {
        Debug::LogError(std::string("Invoke: ") + gameObject_->name() + " has no operation \"" +
                        std::string(name) + "\"");
        return;
    }
    // The function is copied here, so registering the name again later leaves a queued call as it
    // was.
    Invoke(name, delay, it->second);
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    // The delay becomes an absolute clock time: asked at 12.0 with delay 0.5, the call is due at
    // 12.5.
    engine().invokes().Add(*this, name, engine().clock().time + delay, 0.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    auto it = invokables_.find(std::string(name));
    if (it == invokables_.end()) {
        Debug::LogError(std::string("InvokeRepeating: ") + gameObject_->name() +
                        " has no operation \"" + std::string(name) + "\"");
        return;
    }
    engine().invokes().Add(*this, name, engine().clock().time + delay, repeatRate, it->second);
}

void Component::CancelInvoke(std::string_view name) {
    engine().invokes().Cancel(*this, name);
}
void Component::CancelInvoke() {
    engine().invokes().CancelAll(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    return engine().invokes().IsPending(*this, name);
}
bool Component::IsInvoking() const {
    return engine().invokes().IsPending(*this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    // As in the common engines, an inactive object cannot start routines.
    if (destroying_ || !gameObject_->activeInHierarchy()) {
        Debug::LogError("StartCoroutine: " + gameObject_->name() + " is inactive");
        return {};
    }
    return engine().routines().Start(std::move(routine), *this);
}

void Component::StopCoroutine(Coroutine handle) {
    engine().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
    engine().routines().StopAll(*this);
}

}  // namespace qy
