#pragma once

#include <concepts>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

// A handle to a role interface carried by a component of a higher folder (the level
// controller's screen, the board scroll). The role itself is not an engine object, so the
// handle keeps the carrying component's life next to the interface pointer: once that
// component is destroyed, get() answers null, like Ref does.
template <class Role>
class RoleRef {
  public:
    RoleRef() = default;
    RoleRef(std::nullptr_t) {}
    template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, Role> RoleRef(C* carrier)
        : holder_(carrier), role_(carrier) {}

    // The role carried by one of the object's components, or an empty handle.
    static RoleRef FindOn(const GameObject* object) {
        RoleRef found;
        if (!object) return found;
        for (const auto& component : object->components())
            if (auto* role = dynamic_cast<Role*>(component.get())) {
                found.holder_ = component.get();
                found.role_ = role;
                break;
            }
        return found;
    }

    Role* get() const { return holder_ ? role_ : nullptr; }
    Role* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    Ref<Component> holder_;
    Role* role_ = nullptr;
};

}  // namespace qy
