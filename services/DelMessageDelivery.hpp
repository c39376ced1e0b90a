#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Object.hpp"
#include "services/ParamData.hpp"

namespace qy {

// A message handler that keeps its identity: the object and the method it calls (or the free
// function). Two handlers made from the same object and method are equal, which is what lets
// a component remove the handler it added without keeping it around.
class DelMessageDelivery {
  public:
    // obj->method(data), or obj->method() for a method that ignores the payload.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> &&
        (std::invocable<Method, T*, const ParamData&> ||
         std::invocable<Method, T*>)DelMessageDelivery(T* target, Method method)
        : target_(target), methodType_(typeid(Method)) {
        if constexpr (std::invocable<Method, T*, const ParamData&>) {
            call_ = [target, method](const ParamData& data) { (target->*method)(data); };
        } else {
            call_ = [target, method](const ParamData&) { (target->*method)(); };
        }
        method_ = std::make_shared<const Method>(method);
        sameMethod_ = [](const void* a, const void* b) {
            return *static_cast<const Method*>(a) == *static_cast<const Method*>(b);
        };
        // A handler whose object has been destroyed is skipped instead of called.
        if constexpr (std::is_base_of_v<Object, T>) {
            alive_ = static_cast<const Object*>(target)->AliveToken();
            watchesTarget_ = true;
        }
    }

    using Function = void (*)(const ParamData&);
    DelMessageDelivery(Function function) : call_(function), methodType_(typeid(Function)) {
        method_ = std::make_shared<const Function>(function);
        sameMethod_ = [](const void* a, const void* b) {
            return *static_cast<const Function*>(a) == *static_cast<const Function*>(b);
        };
    }

    // A handler with no identity (a lambda): it equals no other handler, so only clearing the
    // bus removes it.
    static DelMessageDelivery Anonymous(std::function<void(const ParamData&)> call) {
        DelMessageDelivery handler;
        handler.call_ = std::move(call);
        return handler;
    }

    void operator()(const ParamData& data) const {
        if (!TargetGone()) call_(data);
    }

    bool TargetGone() const { return watchesTarget_ && alive_.expired(); }

    bool operator==(const DelMessageDelivery& other) const {
        return method_ && other.method_ && target_ == other.target_ &&
               methodType_ == other.methodType_ && sameMethod_(method_.get(), other.method_.get());
    }

  private:
    DelMessageDelivery() : methodType_(typeid(void)) {}

    std::function<void(const ParamData&)> call_;
    const void* target_ = nullptr;
    std::type_index methodType_;
    std::shared_ptr<const void> method_;
    bool (*sameMethod_)(const void*, const void*) = nullptr;
    std::weak_ptr<const void> alive_;
    bool watchesTarget_ = false;
};

}  // namespace qy
