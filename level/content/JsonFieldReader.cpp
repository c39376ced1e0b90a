/*
 * Checks JSON values and records each mismatch as a fault in the vector the caller owns. Parse
 * comes first; the typed getters then go through Member, which reports a missing field, and add
 * their own check of type and range. Each failed getter records one fault and returns nothing, so
 * callers need not report it again. Show and SyntaxError word the "found" part and keep no state.
 */
#include "level/content/JsonFieldReader.hpp"

#include <algorithm>
#include <set>

namespace qy {

using nlohmann::json;

// The file and level given to the constructor are stamped on every fault; callers supply only the
// place inside the file.
void JsonFieldReader::Fault(const Place& place, std::string field, std::string expected,
                            std::string found) {
    faults_.push_back(LevelFault{file_, level_, place.Row, place.Column, place.Item,
                                 std::move(field), std::move(expected), std::move(found)});
}

json JsonFieldReader::Parse(std::string_view text) {
    // One set of seen names per open object; arrays hold no names.
    std::vector<std::set<std::string, std::less<>>> open;
    std::vector<std::string> twice;
    // The parser calls this as it goes. For {"a":1,"a":2} the second insert fails and "a" is
    // noted, while {"a":{"a":1}} is fine because the inner object has a set of its own.
    json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == json::parse_event_t::key && !open.empty() && parsed.is_string()) {
            const std::string& name = parsed.get_ref<const std::string&>();
            // The insert must stay first in the condition, as it also records the name. The cap
            // keeps a badly broken file from flooding the report.
            if (!open.back().insert(name).second && twice.size() < 20) twice.push_back(name);
        }
        // Returning false would drop the value from the result.
        return true;
    };
    json root = json::parse(text, watch, /*allow_exceptions=*/false);
    // After a syntax error the repeats are left out, and the caller reports the discarded value
    // itself.
    if (!root.is_discarded())
        for (const std::string& name : twice)
            Fault({}, name, "each field once in its object", "the field written twice");
    return root;
}

// An obj that is not an object is reported as lacking the field. A field holding null counts as
// present and fails the getter's type check instead. The pointer leads into obj and is valid only
// as long as obj is.
const json* JsonFieldReader::Member(const json& obj, std::string_view field, const Place& place) {
    if (obj.is_object()) {
        auto it = obj.find(field);
        if (it != obj.end()) return &*it;
    }
    Fault(place, std::string(field), "the field to be present", "nothing");
    return nullptr;
}

std::optional<int> JsonFieldReader::Int(const json& obj, std::string_view field, const Place& place,
                                        int min, int max) {
    const json* value = Member(obj, field, place);
    if (!value) return std::nullopt;
    // Words the expectation before any check, since both faults below use it: a min of 1 gives "a
    // whole number of 1 or more". An upper limit replaces the whole text.
    std::string expected = min == 0 ? "a whole number of 0 or more"
                           : min == std::numeric_limits<int>::min()
                               ? "a whole number"
                               : "a whole number of " + std::to_string(min) + " or more";
    if (max != std::numeric_limits<int>::max())
        expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // A number written with a fraction is refused even when it is whole: 5.0 is a float to the
    // parser.
    if (!value->is_number_integer()) {
        Fault(place, std::string(field), expected, Show(*value));
        return std::nullopt;
    }
    // Large unsigned values are compared as unsigned, because 18446744073709551615 read as int64
    // would turn into -1 and could pass for a small number.
    bool fits = value->is_number_unsigned()
                    ? value->get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value->get<std::int64_t>() <= std::numeric_limits<int>::max();
    // The fit is tested first, so the int64 reads after it cannot change the value.
    if (!fits || value->get<std::int64_t>() < min || value->get<std::int64_t>() > max) {
        Fault(place, std::string(field), expected, Show(*value));
        return std::nullopt;
    }
    return static_cast<int>(value->get<std::int64_t>());
}

std::optional<bool> JsonFieldReader::Bool(const json& obj, std::string_view field,
                                          const Place& place) {
    const json* value = Member(obj, field, place);
    if (!value) return std::nullopt;
    // No conversion is made: 0, 1 and "true" are all faults.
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

// Returns a pointer into obj rather than a copy, with the same lifetime as the one from Member. An
// empty list is accepted.
const json* JsonFieldReader::Array(const json& obj, std::string_view field, const Place& place) {
    const json* value = Member(obj, field, place);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Fault(place, std::string(field), "a list", Show(*value));
        return nullptr;
    }
    return value;
}

// Records one fault per unknown name, each listing the allowed fields. A value that is not an
// object is passed over, as its type is the caller's check.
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
        // Cuts the library's bracketed tag, such as "[json.exception.parse_error.101] ", off the
        // front of the message.
        if (auto end = what.find("] "); what.front() == '[' && end != std::string::npos)
            what = what.substr(end + 2);
        return what;
    }
    // Reached only when the text parses after all.
    return "a syntax error";
}

namespace {

// Writes the start of value as JSON text, stopping once out holds more than limit characters.
// Containers nested deeper than a few levels are cut to "[...]" or "{...}", so a value nested
// a hundred thousand deep is shown without walking into it.
void Excerpt(const json& value, std::string& out, std::size_t limit, int depth) {
    // Every early stop happens with out already past the limit, so Show can tell a cut text by its
    // length alone.
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        // The outermost value has depth 0, so four levels are opened: [[[[[1]]]]] comes out as
        // [[[[[...]]]]].
        if (depth >= 4) {
            out += array ? (value.empty() ? "[]" : "[...]") : (value.empty() ? "{}" : "{...}");
            return;
        }
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            if (!array) {
                // Wrapping the key in a json value gives it quotes and escapes. Only objects have
                // keys; asking an array iterator for one would throw.
                out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace);
                out += ':';
            }
            Excerpt(*it, out, limit, depth + 1);
        }
        out += array ? ']' : '}';
        return;
    }
    // error_handler::replace keeps a malformed UTF-8 text from throwing while it is shown.
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string JsonFieldReader::Show(const json& value) {
    if (value.is_null()) return "null";
    constexpr std::size_t kMax = 60;
    std::string text;
    Excerpt(value, text, kMax, 0);
    // An unclosed bracket left by an early stop is covered by the dots. The result is at most 63
    // characters: 60 of the value and the three dots.
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

}  // namespace qy
