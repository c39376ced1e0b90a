#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/content/FieldCodec.hpp"

namespace qy {

class Component;

// One declared field of a component type: how to check a template value for it, write it
// into a component, read it back and copy it between components.
class ComponentField {
  public:
    explicit ComponentField(std::string name) : name_(std::move(name)) {}
    virtual ~ComponentField() = default;
    ComponentField(const ComponentField&) = delete;
    ComponentField& operator=(const ComponentField&) = delete;

    const std::string& name() const { return name_; }

    // What is wrong with a template value, or empty when it fits.
    virtual std::string Check(const nlohmann::json& value, const FieldLinks& links) const = 0;
    // Writes a value that passed Check.
    virtual void Write(Component& target, const nlohmann::json& value,
                       const FieldLinks& links) const = 0;
    virtual nlohmann::json Read(const Component& source, const FieldLinks& links) const = 0;
    virtual void Copy(const Component& from, Component& to, const FieldLinks& links) const = 0;

  private:
    std::string name_;
};

// A field of component type C holding a T, reached through a getter and a setter.
template <class C, class T>
class TypedField final : public ComponentField {
  public:
    using Getter = std::function<T(const C&)>;
    using Setter = std::function<void(C&, T)>;

    TypedField(std::string name, Getter get, Setter set)
        : ComponentField(std::move(name)), get_(std::move(get)), set_(std::move(set)) {}

    std::string Check(const nlohmann::json& value, const FieldLinks& links) const override {
        return FieldCodec<T>::Check(value, links);
    }
    void Write(Component& target, const nlohmann::json& value,
               const FieldLinks& links) const override {
        set_(static_cast<C&>(target), FieldCodec<T>::Decode(value, links));
    }
    nlohmann::json Read(const Component& source, const FieldLinks& links) const override {
        return FieldCodec<T>::Encode(get_(static_cast<const C&>(source)), links);
    }
    void Copy(const Component& from, Component& to, const FieldLinks& links) const override {
        set_(static_cast<C&>(to), FieldCodec<T>::Remap(get_(static_cast<const C&>(from)), links));
    }

  private:
    Getter get_;
    Setter set_;
};

}  // namespace qy
