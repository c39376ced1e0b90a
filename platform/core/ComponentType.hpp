#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/ComponentField.hpp"

namespace qy {

class Component;
class GameObject;

// A component type known by name: it makes components and lists the fields a template
// may set on them.
class ComponentType {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, std::type_index type, Factory make, std::uint32_t hooks);
    ~ComponentType();

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }

    // Adds a new component of this type to an object (its hooks run as AddComponent's do).
    Component* AddTo(GameObject& object) const { return Attach(object, Make()); }
    // A component not yet on any object (fields may be written before it joins one), and
    // joining it to an object.
    std::unique_ptr<Component> Make() const { return make_(); }
    Component* Attach(GameObject& object, std::unique_ptr<Component> component) const;

    // A declared field, or nullptr.
    const ComponentField* FindField(std::string_view name) const;
    std::shared_ptr<const ComponentField> SharedField(std::string_view name) const;
    const std::vector<std::shared_ptr<const ComponentField>>& fields() const { return fields_; }
    // Declares a field; a second declaration under the same name replaces the first.
    void AddField(std::shared_ptr<const ComponentField> field);

    // A detached instance, made once, for questions about the type itself ("is it a
    // Collider2D?") while checking a template. It never joins a scene.
    const Component& prototype() const;

  private:
    std::string name_;
    std::type_index type_;
    Factory make_;
    std::uint32_t hooks_;
    std::vector<std::shared_ptr<const ComponentField>> fields_;
    mutable std::unique_ptr<Component> prototype_;
};

}  // namespace qy
