/*
 * Keeps what is needed to make one component type: its factory, hook mask and declared fields.
 * Make yields a detached component, and Attach hands it to an object together with the mask.
 */
#include "platform/core/ComponentType.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

ComponentType::ComponentType(std::string name, std::type_index type, Factory make,
                             std::uint32_t hooks)
    : name_(std::move(name)), type_(type), make_(std::move(make)), hooks_(hooks) {}

// Defined where Component is complete, because destroying prototype_ needs its destructor.
ComponentType::~ComponentType() = default;

Component* ComponentType::Attach(GameObject& object, std::unique_ptr<Component> component) const {
    return object.AttachComponent(std::move(component), hooks_);
}

const ComponentField* ComponentType::FindField(std::string_view name) const {
    return SharedField(name).get();
}

std::shared_ptr<const ComponentField> ComponentType::SharedField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f->name() == name) return f;
    return nullptr;
}

void ComponentType::AddField(std::shared_ptr<const ComponentField> field) {
    for (auto& f : fields_) {
        if (f->name() == field->name()) {
            // Replacing in place keeps the field's position and the names unique.
            f = std::move(field);
            return;
        }
    }
    fields_.push_back(std::move(field));
}

const Component& ComponentType::prototype() const {
    // The prototype has no object, so calls through gameObject_, such as transform(), must not be
    // made on it.
    if (!prototype_) prototype_ = make_();
    return *prototype_;
}

}  // namespace qy
