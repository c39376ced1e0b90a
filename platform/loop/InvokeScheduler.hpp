#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"

namespace qy {

class Component;

// Delayed calls of named operations on components.
class InvokeScheduler {
  public:
    void Add(Component& owner, std::string_view name, double due, float repeatRate,
             std::function<void()> fn);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    bool IsPending(const Component& owner) const;
    // Calls every entry due at `now`, earliest first (ties in the order they were made).
    void Run(double now);

  private:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        std::string name;
        double due = 0.0;
        float repeatRate = 0.0f;
        std::uint64_t order = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace qy
