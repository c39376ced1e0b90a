#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/ComponentField.hpp"
#include "platform/core/ComponentType.hpp"

namespace qy {

// Declares the fields of component type C, one call per field:
//   registry.Register<SpriteRenderer>("SpriteRenderer")
//       .Field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
//       .Field("sortingOrder", &SpriteRenderer::sortingOrder);
template <class C>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    // A data member (of C or of a base of C).
    template <class T, class B>
    ComponentTypeBuilder& Field(std::string name, T B::*member) {
        static_assert(std::is_base_of_v<B, C>, "the member must belong to the component type");
        static_assert(!std::is_function_v<T>, "a getter alone is not a field; add its setter");
        return Field<std::remove_cv_t<T>>(
            std::move(name), [member](const C& c) { return c.*member; },
            [member](C& c, std::remove_cv_t<T> v) { c.*member = std::move(v); });
    }

    // A getter and a setter, for fields whose change must go through code (SetSprite).
    template <class R, class B1, class P, class B2>
    ComponentTypeBuilder& Field(std::string name, R (B1::*getter)() const, void (B2::*setter)(P)) {
        static_assert(std::is_base_of_v<B1, C> && std::is_base_of_v<B2, C>,
                      "getter and setter must belong to the component type");
        using T = std::remove_cvref_t<P>;
        return Field<T>(
            std::move(name), [getter](const C& c) { return T((c.*getter)()); },
            [setter](C& c, T v) { (c.*setter)(std::move(v)); });
    }

    // Any getter and setter pair.
    template <class T>
    ComponentTypeBuilder& Field(std::string name, std::function<T(const C&)> get,
                                std::function<void(C&, T)> set) {
        type_->AddField(
            std::make_shared<TypedField<C, T>>(std::move(name), std::move(get), std::move(set)));
        return *this;
    }

    ComponentType& type() const { return *type_; }

  private:
    ComponentType* type_;
};

}  // namespace qy
