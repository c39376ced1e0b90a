/*
 * Converts component fields between C++ values and template JSON, with one specialization per
 * supported kind chosen at compile time. Check has to pass before Decode, because the decoders
 * read the JSON without testing its shape again. Plain values ignore the FieldLinks argument;
 * references use its callbacks to find objects, name them by path and map them to their copies.
 * Lists hand each item to the codec of their element type, so whatever works as a field works
 * inside a list too.
 */
#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/FieldLinks.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

// How a field value of type T is written in a template: Check says what is wrong with a
// JSON value (empty when it is fine), Decode turns a checked value into T, Encode turns T
// back into JSON and Remap moves references over to a copy. Only the kinds below are
// supported; any other field type is a compile error.
template <class T, class Enable = void>
struct FieldCodec;

namespace field_detail {

// Words for error messages only. All three number types read as "number", and the default takes
// the remaining types, such as binary.
inline std::string KindOf(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "number";
        case nlohmann::json::value_t::string:
            return "text";
        case nlohmann::json::value_t::array:
            return "list";
        case nlohmann::json::value_t::object:
            return "object";
        default:
            return "value";
    }
}

inline std::string Expected(std::string_view what, const nlohmann::json& v) {
    return "expected " + std::string(what) + ", found " + KindOf(v);
}

// Unsigned values are handled first because is_number_integer is true for them as well, and a huge
// one read as int64 could turn negative and pass. 2147483647 is accepted, 2147483648 is not, and
// 3.0 is refused because it is stored as a float.
inline bool IsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!v.is_number_integer()) return false;
    auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// The type test comes first, since get<double> throws on text, lists and null.
inline bool IsFiniteNumber(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// A reference is written "@a/b" (a path below the template root) or "@" (the root);
// null means "no reference".
inline std::string CheckPath(const nlohmann::json& v, const FieldLinks& links,
                             const FieldLinks::TypeTest* test, const std::string& typeName) {
    if (v.is_null()) return "";
    if (!v.is_string()) return Expected("an object path \"@...\" or null", v);
    const auto& text = v.get_ref<const std::string&>();
    // The empty test guards front(), which is undefined on an empty string.
    if (text.empty() || text.front() != '@')
        return "expected an object path starting with \"@\", found \"" + text + "\"";
    // For "@" alone this leaves an empty path, which stands for the root.
    std::string_view path = std::string_view(text).substr(1);
    // Existence is asked first without a type and then with one, so a wrong path and a missing
    // component give different messages. With no objectExists callback every non-null reference is
    // refused.
    if (!links.objectExists || !links.objectExists(path, nullptr))
        return "no object at \"" + text + "\"";
    if (test && !links.objectExists(path, test))
        return "object \"" + text + "\" has no " + typeName;
    return "";
}

// Needs a string that passed CheckPath, as substr(1) throws on an empty one. The view points into
// the JSON value, so it must not outlive it.
inline std::string_view PathOf(const nlohmann::json& v) {
    return std::string_view(v.get_ref<const std::string&>()).substr(1);
}

// Gives JSON null for a null object, for links without pathOf and for an object pathOf has no path
// for. An empty path comes out as "@", the form CheckPath reads as the root.
inline nlohmann::json EncodePath(const GameObject* object, const FieldLinks& links) {
    if (!object || !links.pathOf) return nullptr;
    auto path = links.pathOf(*object);
    if (!path) return nullptr;
    return "@" + *path;
}

}  // namespace field_detail

template <>
struct FieldCodec<bool> {
    static std::string Check(const nlohmann::json& v, const FieldLinks&) {
        // Only real JSON booleans pass; 0, 1 and "true" are refused.
        return v.is_boolean() ? "" : field_detail::Expected("true or false", v);
    }
    static bool Decode(const nlohmann::json& v, const FieldLinks&) { return v.get<bool>(); }
    static nlohmann::json Encode(bool value, const FieldLinks&) { return value; }
    static bool Remap(bool value, const FieldLinks&) { return value; }
};

template <>
struct FieldCodec<int> {
    static std::string Check(const nlohmann::json& v, const FieldLinks&) {
        return field_detail::IsInt(v) ? "" : field_detail::Expected("integer", v);
    }
    // Relies on Check having run: get<int> would cut 3.7 to 3 without complaint.
    static int Decode(const nlohmann::json& v, const FieldLinks&) { return v.get<int>(); }
    static nlohmann::json Encode(int value, const FieldLinks&) { return value; }
    static int Remap(int value, const FieldLinks&) { return value; }
};

// Enums are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Tests only that the value is an integer in the range of int, not that the enum names it.
    static std::string Check(const nlohmann::json& v, const FieldLinks& l) {
        return FieldCodec<int>::Check(v, l);
    }
    static E Decode(const nlohmann::json& v, const FieldLinks&) {
        return static_cast<E>(v.get<int>());
    }
    static nlohmann::json Encode(E value, const FieldLinks&) { return static_cast<int>(value); }
    static E Remap(E value, const FieldLinks&) { return value; }
};

template <>
struct FieldCodec<float> {
    static std::string Check(const nlohmann::json& v, const FieldLinks&) {
        // Whole numbers pass too, so 3 and 3.0 both decode to 3.0f.
        return field_detail::IsFiniteNumber(v) ? "" : field_detail::Expected("number", v);
    }
    static float Decode(const nlohmann::json& v, const FieldLinks&) { return v.get<float>(); }
    static nlohmann::json Encode(float value, const FieldLinks&) { return value; }
    static float Remap(float value, const FieldLinks&) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Check(const nlohmann::json& v, const FieldLinks&) {
        return v.is_string() ? "" : field_detail::Expected("text", v);
    }
    static std::string Decode(const nlohmann::json& v, const FieldLinks&) {
        return v.get<std::string>();
    }
    static nlohmann::json Encode(const std::string& value, const FieldLinks&) { return value; }
    static std::string Remap(const std::string& value, const FieldLinks&) { return value; }
};

template <>
struct FieldCodec<Vector2> {
    static std::string Check(const nlohmann::json& v, const FieldLinks&) {
        // The order matters: the size is known to be 2 before the items are indexed, because
        // indexing a const JSON list past its end is undefined.
        bool ok = v.is_array() && v.size() == 2 && field_detail::IsFiniteNumber(v[0]) &&
                  field_detail::IsFiniteNumber(v[1]);
        return ok ? "" : field_detail::Expected("[x, y]", v);
    }
    static Vector2 Decode(const nlohmann::json& v, const FieldLinks&) {
        return {v[0].get<float>(), v[1].get<float>()};
    }
    static nlohmann::json Encode(Vector2 value, const FieldLinks&) {
        return nlohmann::json::array({value.x, value.y});
    }
    static Vector2 Remap(Vector2 value, const FieldLinks&) { return value; }
};

// A colour is "#rrggbb", "#rrggbbaa" or a list [r, g, b] / [r, g, b, a] of values in 0..1.
template <>
struct FieldCodec<Color> {
    // Shared by the failure messages of Check, so both written forms are always shown together.
    static constexpr const char* kExpected = "colour \"#rrggbb[aa]\" or [r, g, b, a]";

    // Check and Decode both parse through here, so they agree on what is valid. On failure out is
    // left as it was.
    static bool ParseHex(std::string_view text, Color& out) {
        if (text.size() != 7 && text.size() != 9) return false;
        if (text.front() != '#') return false;
        // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255.
        std::uint8_t parts[4] = {0, 0, 0, 255};
        // Takes one pair of digits per turn. Seven characters give i = 0 to 2 and nine give i = 0
        // to 3, so parts is never overrun.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int value = 0;
            for (char ch : text.substr(1 + i * 2, 2)) {
                // Upper and lower case are both read; -1 marks any other character and fails the
                // whole text.
                int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                     : -1;
                if (digit < 0) return false;
                // The first digit ends up as the high one: "80" gives 8, then 8 * 16 + 0 = 128.
                value = value * 16 + digit;
            }
            parts[i] = static_cast<std::uint8_t>(value);
        }
        out = Color::FromRgba8(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
    static std::string Check(const nlohmann::json& v, const FieldLinks&) {
        // Receives the parsed colour and is thrown away; only the success of the parse counts
        // here.
        Color c;
        if (v.is_string()) {
            if (ParseHex(v.get_ref<const std::string&>(), c)) return "";
            return std::string("expected ") + kExpected + ", found \"" +
                   v.get_ref<const std::string&>() + "\"";
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            for (const auto& part : v) {
                // Comes before the range test because get<double> below would throw on an item
                // that is not a number.
                if (!field_detail::IsFiniteNumber(part))
                    return field_detail::Expected(kExpected, v);
                double x = part.get<double>();
                // Both ends are allowed. A list written in 0..255, such as [255, 0, 0], is stopped
                // here with the offending part in the message.
                if (x < 0.0 || x > 1.0) return "colour parts are 0..1, found " + part.dump();
            }
            return "";
        }
        return field_detail::Expected(kExpected, v);
    }
    static Color Decode(const nlohmann::json& v, const FieldLinks&) {
        Color c;
        if (v.is_string()) {
            // The result can be ignored because Check has already parsed the same text
            // successfully.
            ParseHex(v.get_ref<const std::string&>(), c);
            return c;
        }
        // Without a fourth part alpha is 1, matching the opaque default of the hex form.
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    static nlohmann::json Encode(Color c, const FieldLinks&) {
        // Written as four numbers whatever form was read, so "#ff0000" comes back as [1, 0, 0, 1].
        return nlohmann::json::array({c.r, c.g, c.b, c.a});
    }
    static Color Remap(Color c, const FieldLinks&) { return c; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Check(const nlohmann::json& v, const FieldLinks& links) {
        if (!v.is_array()) return field_detail::Expected("a list", v);
        // Stops at the first bad item and puts its zero-based index in front: ["a"] in a list of
        // integers gives "item 0: expected integer, found text". In nested lists the prefixes add
        // up from the outside in.
        for (size_t i = 0; i < v.size(); ++i) {
            std::string error = FieldCodec<T>::Check(v[i], links);
            if (!error.empty()) return "item " + std::to_string(i) + ": " + error;
        }
        return "";
    }
    static std::vector<T> Decode(const nlohmann::json& v, const FieldLinks& links) {
        std::vector<T> out;
        out.reserve(v.size());
        for (const auto& item : v) out.push_back(FieldCodec<T>::Decode(item, links));
        return out;
    }
    // Starts from an explicit array so that an empty list is written as [] and not as null, which
    // Check would refuse.
    static nlohmann::json Encode(const std::vector<T>& value, const FieldLinks& links) {
        auto out = nlohmann::json::array();
        for (const auto& item : value) out.push_back(FieldCodec<T>::Encode(item, links));
        return out;
    }
    // Goes through every item because a list may hold references, which have to be moved to the
    // copy one by one. Order and length are kept, null references included.
    static std::vector<T> Remap(const std::vector<T>& value, const FieldLinks& links) {
        std::vector<T> out;
        out.reserve(value.size());
        for (const auto& item : value) out.push_back(FieldCodec<T>::Remap(item, links));
        return out;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string Check(const nlohmann::json& v, const FieldLinks& links) {
        // With no type test any existing object will do, and the empty type name is never used.
        return field_detail::CheckPath(v, links, nullptr, "");
    }
    static Ref<GameObject> Decode(const nlohmann::json& v, const FieldLinks& links) {
        // Null JSON is tested before PathOf, which would throw on a value that is not a string.
        if (v.is_null() || !links.objectAt) return nullptr;
        return links.objectAt(field_detail::PathOf(v));
    }
    static nlohmann::json Encode(const Ref<GameObject>& value, const FieldLinks& links) {
        return field_detail::EncodePath(value.get(), links);
    }
    static Ref<GameObject> Remap(const Ref<GameObject>& value, const FieldLinks& links) {
        GameObject* g = value.get();
        // Without a mapObject callback the copy keeps pointing at the original object, and a null
        // reference stays null.
        return g && links.mapObject ? links.mapObject(g) : g;
    }
};

// A reference to a component names its object; it resolves to the first component of
// the referenced type on that object.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string Check(const nlohmann::json& v, const FieldLinks& links) {
        // The cast also accepts classes derived from C, so a reference to a base type may name an
        // object that carries only a derived component.
        FieldLinks::TypeTest test = [](const Component& c) {
            return dynamic_cast<const C*>(&c) != nullptr;
        };
        // Used only in the error message, with a general word when the links cannot name the type.
        std::string name = links.typeName ? links.typeName(typeid(C)) : std::string("component");
        return field_detail::CheckPath(v, links, &test, name);
    }
    static Ref<C> Decode(const nlohmann::json& v, const FieldLinks& links) {
        if (v.is_null() || !links.objectAt) return nullptr;
        GameObject* g = links.objectAt(field_detail::PathOf(v));
        // Null if the object is not found, so GetComponent is never called on a null pointer.
        return g ? g->GetComponent<C>() : nullptr;
    }
    static nlohmann::json Encode(const Ref<C>& value, const FieldLinks& links) {
        C* c = value.get();
        // Only the owning object's path is written; the component type is not stored, since the
        // field's own type supplies it when reading.
        return field_detail::EncodePath(c ? &c->gameObject() : nullptr, links);
    }
    static Ref<C> Remap(const Ref<C>& value, const FieldLinks& links) {
        C* c = value.get();
        if (!c || !links.mapComponent) return c;
        // The mapped component is cast back to C; if it is of another type, or there is none, the
        // reference becomes null.
        return dynamic_cast<C*>(links.mapComponent(c));
    }
};

}  // namespace qy
