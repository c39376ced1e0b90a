#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/board/BubbleTypes.hpp"
#include "level/content/LevelFault.hpp"

namespace qy {

// Reads named fields out of a JSON object and turns every mismatch into a LevelFault instead of
// an exception, so a broken content file is reported, never fatal. Each getter returns nothing
// when the field is missing or wrong, after recording why.
class JsonFieldReader {
  public:
    struct Place {
        std::optional<int> Row;
        std::optional<int> Column;
        std::string Item;
    };

    JsonFieldReader(std::string file, std::optional<int> level, std::vector<LevelFault>& faults)
        : file_(std::move(file)), level_(level), faults_(faults) {}

    void Fault(const Place& place, std::string field, std::string expected, std::string found);

    // Parses text without throwing (a discarded value on a syntax error). A field written twice
    // in one object is a fault: the reader would quietly keep the last one.
    nlohmann::json Parse(std::string_view text);

    // The member, or nothing (and a fault) when obj has no such member.
    const nlohmann::json* Member(const nlohmann::json& obj, std::string_view field,
                                 const Place& place);

    std::optional<int> Int(const nlohmann::json& obj, std::string_view field, const Place& place,
                           int min = std::numeric_limits<int>::min(),
                           int max = std::numeric_limits<int>::max());
    std::optional<bool> Bool(const nlohmann::json& obj, std::string_view field, const Place& place);
    std::optional<std::string> String(const nlohmann::json& obj, std::string_view field,
                                      const Place& place);
    const nlohmann::json* Array(const nlohmann::json& obj, std::string_view field,
                                const Place& place);

    // An enumeration written as its number or its exact enumerator name; only the first `count`
    // values are accepted (so a tile colour can refuse All).
    template <class E>
    std::optional<E> Enum(const nlohmann::json& obj, std::string_view field, const Place& place,
                          int count = EnumCount<E>()) {
        const nlohmann::json* value = Member(obj, field, place);
        return value ? EnumValue<E>(*value, field, place, count) : std::nullopt;
    }

    template <class E>
    std::optional<E> EnumValue(const nlohmann::json& value, std::string_view field,
                               const Place& place, int count = EnumCount<E>()) {
        std::optional<E> result;
        if (value.is_number_integer()) {
            std::int64_t n = value.is_number_unsigned()
                                 ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                       value.get<std::uint64_t>(), 1u << 31))
                                 : value.get<std::int64_t>();
            if (n >= 0 && n < count) result = static_cast<E>(n);
        } else if (value.is_string()) {
            result = EnumFromName<E>(value.get<std::string>());
            if (result && static_cast<int>(*result) >= count) result.reset();
        }
        if (!result) Fault(place, std::string(field), EnumExpectation<E>(count), Show(value));
        return result;
    }

    // Fields whose name starts with '_' are designers' notes and always allowed; any other name
    // not in `known` is most likely a typo and is reported.
    void UnknownFields(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                       const Place& place);

    // Where and why a text is not JSON: "parse error at line 3, column 5: ...".
    static std::string SyntaxError(std::string_view text);

    // A short picture of a JSON value for "found ...".
    static std::string Show(const nlohmann::json& value);

    template <class E>
    static std::string EnumExpectation(int count = EnumCount<E>()) {
        std::string names;
        for (int i = 0; i < count; ++i) {
            if (i) names += ", ";
            names += EnumNames<E>::kNames[static_cast<std::size_t>(i)];
        }
        return "a " + std::string(EnumNames<E>::kTypeName) + " from 0 to " +
               std::to_string(count - 1) + " or its name (" + names + ")";
    }

    const std::string& File() const { return file_; }
    std::optional<int> LevelNumber() const { return level_; }

  private:
    std::string file_;
    std::optional<int> level_;
    std::vector<LevelFault>& faults_;
};

}  // namespace qy
