#pragma once

#include <any>
#include <type_traits>
#include <utility>

namespace qy {

// The payload of a message: at most one value of any type (an int, a bool, a position, a
// bubble pointer). Receivers know the type from the message name; asking for another type
// gives nothing instead of a crash.
class ParamData {
  public:
    ParamData() = default;
    // The constraint leaves copies and moves to the implicit constructors; clang-tidy 14 does
    // not read requires clauses.
    template <class T>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
    requires(!std::is_same_v<std::decay_t<T>, ParamData>) explicit ParamData(T&& value)
        : data_(std::forward<T>(value)) {}

    const std::any& data() const { return data_; }
    void SetData(std::any value) { data_ = std::move(value); }
    bool HasData() const { return data_.has_value(); }

    // The value when it has exactly this type, else nullptr.
    template <class T>
    const T* Get() const {
        return std::any_cast<T>(&data_);
    }

  private:
    std::any data_;
};

}  // namespace qy
