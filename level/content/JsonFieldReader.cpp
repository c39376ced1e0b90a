#include "level/content/JsonFieldReader.hpp"

#include <algorithm>

namespace qy {

using nlohmann::json;

void JsonFieldReader::Fault(const Place& place, std::string field, std::string expected,
                            std::string found) {
    faults_.push_back(LevelFault{file_, level_, place.Row, place.Column, place.Item,
                                 std::move(field), std::move(expected), std::move(found)});
}

const json* JsonFieldReader::Member(const json& obj, std::string_view field, const Place& place) {
    if (obj.is_object()) {
        auto it = obj.find(field);
        if (it != obj.end()) return &*it;
    }
    Fault(place, std::string(field), "the field to be present", "nothing");
    return nullptr;
}

std::optional<int> JsonFieldReader::Int(const json& obj, std::string_view field, const Place& place,
                                        int min) {
    const json* value = Member(obj, field, place);
    if (!value) return std::nullopt;
    std::string expected = min == 0 ? "a whole number of 0 or more"
                           : min == std::numeric_limits<int>::min()
                               ? "a whole number"
                               : "a whole number of " + std::to_string(min) + " or more";
    if (!value->is_number_integer()) {
        Fault(place, std::string(field), expected, Show(*value));
        return std::nullopt;
    }
    bool fits = value->is_number_unsigned()
                    ? value->get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits || value->get<std::int64_t>() < min) {
        Fault(place, std::string(field), expected, Show(*value));
        return std::nullopt;
    }
    return static_cast<int>(value->get<std::int64_t>());
}

std::optional<bool> JsonFieldReader::Bool(const json& obj, std::string_view field,
                                          const Place& place) {
    const json* value = Member(obj, field, place);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        Fault(place, std::string(field), "true or false", Show(*value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonFieldReader::String(const json& obj, std::string_view field,
                                                   const Place& place) {
    const json* value = Member(obj, field, place);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Fault(place, std::string(field), "a text", Show(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

const json* JsonFieldReader::Array(const json& obj, std::string_view field, const Place& place) {
    const json* value = Member(obj, field, place);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Fault(place, std::string(field), "a list", Show(*value));
        return nullptr;
    }
    return value;
}

void JsonFieldReader::UnknownFields(const json& obj, std::initializer_list<std::string_view> known,
                                    const Place& place) {
    if (!obj.is_object()) return;
    for (const auto& [name, value] : obj.items()) {
        if (!name.empty() && name.front() == '_') continue;
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string names;
        for (std::string_view k : known) {
            if (!names.empty()) names += ", ";
            names += k;
        }
        Fault(place, name, "only the fields " + names, "an unknown field \"" + name + "\"");
    }
}

std::string JsonFieldReader::SyntaxError(std::string_view text) {
    // The non-throwing parse says only that it failed; the throwing one says where. The
    // exception is caught right here and never leaves the reader.
    try {
        [[maybe_unused]] json parsed = json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (auto end = what.find("] "); what.front() == '[' && end != std::string::npos)
            what = what.substr(end + 2);
        return what;
    }
    return "a syntax error";
}

std::string JsonFieldReader::Show(const json& value) {
    if (value.is_null()) return "null";
    // error_handler::replace keeps a malformed UTF-8 text from throwing while it is shown.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

}  // namespace qy
