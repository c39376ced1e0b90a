#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/ComponentTypeBuilder.hpp"

namespace qy {

class GameObject;

// Component types by name, each with the fields templates may set. Every type declares its
// fields once, in a registration function of its folder that start-up calls (static
// initialisers are not used: the linker drops them from static libraries).
class ComponentRegistry {
  public:
    // The registry the game uses, made on first use with the engine's own components.
    static ComponentRegistry& Global();

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers C under a name, or reopens it when it is already there (to add fields).
    template <class C>
    ComponentTypeBuilder<C> Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    std::shared_ptr<const ComponentType> FindShared(std::string_view name) const;
    // The type a live component was registered as (its exact class), or nullptr.
    const ComponentType* FindByType(std::type_index type) const;
    // The registered name of a class, or of the first registered type derived from it.
    std::string NameOf(std::type_index type) const;

    // Makes a component by type name on an object and writes the given fields (a JSON
    // object of field name to value; references are not resolved here). Returns nullptr
    // and fills error when the type, a field or a value is wrong; nothing is added then.
    Component* Add(GameObject& object, std::string_view typeName,
                   const nlohmann::json& fields = nlohmann::json::object(),
                   std::string* error = nullptr) const;
    // Every declared field of a live component. References come out as paths below
    // treeRoot (by default the top of the component's tree), null when they point outside.
    nlohmann::json ReadFields(const Component& component,
                              const GameObject* treeRoot = nullptr) const;

  private:
    ComponentType& Open(std::string name, std::type_index type, ComponentType::Factory make,
                        std::uint32_t hooks);

    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, std::shared_ptr<ComponentType>> byType_;
};

template <class C>
ComponentTypeBuilder<C> ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, C>, "components derive from Component");
    static_assert(std::is_default_constructible_v<C>, "templates make components by default");
    ComponentType& type = Open(
        std::move(name), typeid(C), [] { return std::make_unique<C>(); }, HookMaskOf<C>());
    return ComponentTypeBuilder<C>(type);
}

}  // namespace qy
