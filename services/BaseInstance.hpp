#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

// A scene component of which one instance serves the whole game: the newest one wins. When a
// T wakes up it destroys the T held so far and takes its place. A derived class that overrides
// Awake or OnDestroy calls these first.
template <class T>
class BaseInstance : public Component {
  public:
    // The current instance, or nullptr (also once it has been destroyed).
    static T* Instance() { return instance_.get(); }
    static bool IsInit() { return Instance() != nullptr; }

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* previous = instance_.get();
        instance_ = self;
        if (previous && previous != self) GameObject::Destroy(previous);
    }

    void OnDestroy() override {
        if (instance_.address() == static_cast<T*>(this)) instance_ = nullptr;
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace qy
