/*
 * Maps component types by name and by C++ class, and uses their declared fields to build
 * components from JSON and to read them back. Open fills both maps with the same shared entry. Add
 * goes from name to type, checks the values, makes a detached component, writes the fields and
 * attaches it last. ReadFields goes the other way, from the component's class to its type and then
 * through its fields.
 */
#include "platform/core/ComponentRegistry.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/EngineComponents.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

// Climbs from the object, putting names in front until it meets root, whose own name is left out:
// Icon under Panel under root gives "Panel/Icon", and root itself gives "". Running out of parents
// gives nullopt, which keeps an outside object distinct from root.
std::optional<std::string> PathBelow(const Transform& root, const GameObject& object) {
    std::string path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t == &root) return path;
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    }
    return std::nullopt;
}

}  // namespace

ComponentRegistry& ComponentRegistry::Global() {
    // Allocated once and never deleted, so destructors of other static objects can still use it at
    // exit.
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();
        RegisterEngineComponents(*r);
        return r;
    }();
    return *registry;
}

ComponentType& ComponentRegistry::Open(std::string name, std::type_index type,
                                       ComponentType::Factory make, std::uint32_t hooks) {
    // A known name returns the existing entry, with the new factory and hooks ignored, so later
    // Field calls extend the same type.
    if (auto it = byName_.find(name); it != byName_.end()) {
        if (it->second->type() != type)
            Debug::LogError("ComponentRegistry: \"" + name +
                            "\" is already registered for another class; keeping the first");
        return *it->second;
    }
    auto entry = std::make_shared<ComponentType>(name, type, std::move(make), hooks);
    byName_.emplace(std::move(name), entry);
    // emplace does not overwrite, so a class registered under two names is found by type under the
    // first.
    byType_.emplace(type, entry);
    return *entry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    return FindShared(name).get();
}

std::shared_ptr<const ComponentType> ComponentRegistry::FindShared(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (const ComponentType* t = FindByType(type)) return t->name();
    // A base class that is not registered itself (Collider2D): say what it is called in code.
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : type.name();
    // Removes these qualifiers wherever they occur: "qy::(anonymous namespace)::Probe" becomes
    // "qy::Probe", then "Probe".
    for (std::string_view noise : {"(anonymous namespace)::", "qy::"})
        for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise))
            name.erase(at, noise.size());
    return name;
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view typeName,
                                  const nlohmann::json& fields, std::string* error) const {
    auto fail = [&](std::string message) -> Component* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    const ComponentType* type = Find(typeName);
    if (!type) return fail("unknown component type \"" + std::string(typeName) + "\"");
    // A null value passes and counts as no fields, since iterating it yields nothing.
    if (!fields.is_object() && !fields.is_null()) return fail("fields must be an object");
    FieldLinks links;
    links.typeName = [this](std::type_index t) { return NameOf(t); };
    // The values are all checked before anything is made, so a bad last field cannot leave a
    // half-written component behind.
    for (const auto& [key, value] : fields.items()) {
        const ComponentField* field = type->FindField(key);
        std::string problem = field ? field->Check(value, links) : "unknown field";
        if (!problem.empty())
            return fail("component \"" + type->name() + "\" field \"" + key + "\": " + problem);
    }
    // Fields go in before the component joins its object, so Awake sees them.
    std::unique_ptr<Component> made = type->Make();
    for (const auto& [key, value] : fields.items())
        type->FindField(key)->Write(*made, value, links);
    Component* c = type->Attach(object, std::move(made));
    return c;
}

nlohmann::json ComponentRegistry::ReadFields(const Component& component,
                                             const GameObject* treeRoot) const {
    auto out = nlohmann::json::object();
    // typeid on the reference gives the object's exact class, not Component. An unregistered class
    // yields an empty object.
    const ComponentType* type = FindByType(typeid(component));
    if (!type) return out;
    const Transform& root =
        treeRoot ? treeRoot->transform() : component.gameObject().transform().root();
    FieldLinks links;
    links.pathOf = [&root](const GameObject& g) { return PathBelow(root, g); };
    for (const auto& field : type->fields()) out[field->name()] = field->Read(component, links);
    return out;
}

}  // namespace qy
