#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace qy {

class Component;
class GameObject;

// What a field needs from its surroundings when it holds references to other objects.
// Paths are relative to the template root ("" is the root itself, "Buttons/Next" a
// descendant). Each step fills only the members it uses: checking a template, writing
// an instance, reading a live object back, or copying one.
struct FieldLinks {
    using TypeTest = std::function<bool(const Component&)>;

    // Checking: is there an object at the path, and (when typeTest is given) does it carry
    // a component that passes the test?
    std::function<bool(std::string_view path, const TypeTest* typeTest)> objectExists;
    // The registered name of a component type, for messages.
    std::function<std::string(std::type_index)> typeName;
    // Writing: the created object at a path.
    std::function<GameObject*(std::string_view path)> objectAt;
    // Reading back: the path of an object inside the tree being read, or nothing when it
    // lies outside.
    std::function<std::optional<std::string>(const GameObject&)> pathOf;
    // Copying: a reference to something inside the copied tree becomes a reference to
    // its copy; anything outside maps to itself.
    std::function<GameObject*(GameObject*)> mapObject;
    std::function<Component*(Component*)> mapComponent;
};

}  // namespace qy
