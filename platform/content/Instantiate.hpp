#pragma once

#include <memory>
#include <vector>

#include "platform/content/Template.hpp"

namespace qy {

class GameObject;
class Transform;

// Makes a template's object tree in the running engine, under parent when given. The root
// is named "Name(Clone)"; children keep their names. Every object and field, references
// included, is in place before the first Awake runs; objects the template marks inactive
// stay inactive (and unawakened). A failed template makes nothing: nullptr, and its
// message goes to the debug log. A template that lists several trees (a scene) is not
// instantiated here; see InstantiateScene.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Template>& source, Transform* parent = nullptr);

// Copies a live object and its children through the component registry: fields are read
// back and written into the copy; references into the copied tree point at the copies,
// references elsewhere stay. The copy is named "Name(Clone)". With a parent the copy keeps
// the original's local position, rotation and scale, without one its world values.
// Fails (nullptr, logged) when a component's type is not registered.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

// Makes every tree of a scene template with the names as written. Empty when it failed.
std::vector<GameObject*> InstantiateScene(const Template& scene);

}  // namespace qy
