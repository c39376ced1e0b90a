#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "platform/core/Object.hpp"

namespace qy {

// A weak handle to an object or component. get() returns nullptr once the target is
// destroyed, so code that outlives its target (a delayed call, a tween, a routine) can
// check instead of crashing.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            token_ = static_cast<const Object*>(target)->AliveToken();
            ptr_ = target;
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool gone() const { return get() == nullptr; }
    // Identity of the target as first set, whether or not it still lives.
    const T* address() const { return ptr_; }
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && get() == o.get(); }
    // Compared with nullptr a handle is what get() says: a gone target equals nullptr.
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    std::weak_ptr<const void> token_;
    T* ptr_ = nullptr;
};

}  // namespace qy
