#pragma once

#include <string>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "screens/ActionCatalog.hpp"
#include "screens/Popup.hpp"

namespace qy {

// What every component registration file writes: actions that call one operation of a
// component, and popup types that carry the base popup's fields.

// An action that calls `operation` on the target's component C; false when the target has
// none, so a binding to the wrong object is reported.
template <class C>
ActionCatalog::Action CallOn(void (C::*operation)()) {
    return [operation](GameObject& target) {
        C* component = target.GetComponent<C>();
        if (!component) return false;
        (component->*operation)();
        return true;
    };
}

// Registers popup type P with the fields of the base popup; the caller adds its own.
template <class P>
ComponentTypeBuilder<P> RegisterPopup(ComponentRegistry& registry, std::string name) {
    auto builder = registry.Register<P>(std::move(name));
    builder.Field("OnOpen", &Popup::OnOpen)
        .Field("OnClose", &Popup::OnClose)
        .Field("animator", &Popup::animator);
    return builder;
}

}  // namespace qy
