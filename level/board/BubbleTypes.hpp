#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qy {

// The enumerations of the level records. Their numbers are stored in level files, index the
// object pools and the booster stock keys, so they never change once shipped.

enum class ColorBubbleType : std::int32_t {
    Black = 0,
    Blue = 1,
    Brown = 2,
    Green = 3,
    Orange = 4,
    Pink = 5,
    Purple = 6,
    Red = 7,
    White = 8,
    Yellow = 9,
    All = 10,  // only a goal colour: "any colour"; never the colour of a bubble
};

// A slot into the level's shuffled list of colours.
enum class RandomBubbleType : std::int32_t {
    Random1 = 0,
    Random2 = 1,
    Random3 = 2,
    Random4 = 3,
    Random5 = 4,
    Random6 = 5,
    Random7 = 6,
    Random8 = 7,
    Random9 = 8,
    Random10 = 9,
};

enum class BlockerBubbleType : std::int32_t {
    Stone = 0,
    IronBubble = 1,
    VoidBubble = 2,
    StickyBubble = 3
};

enum class BoosterBubbleType : std::int32_t { Bomb = 0, HorizontalBomb = 1, ColorBomb = 2 };

enum class CollectableBubbleType : std::int32_t { Fish = 0 };

enum class CoverType : std::int32_t { None = 0, Ice = 1, Cloud = 2 };

// The in-game boosters; not part of level records but numbered the same everywhere.
enum class PurchasableBoosterBubbleType : std::int32_t {
    SuperAim = 0,
    RainbowBubble = 1,
    HorizontalBomb = 2,
    CircleBomb = 3,
};

// Enumerator names by value, for texts, level files and fault messages.
template <class E>
struct EnumNames;

template <>
struct EnumNames<ColorBubbleType> {
    static constexpr std::string_view kTypeName = "ColorBubbleType";
    static constexpr std::array<std::string_view, 11> kNames = {
        "Black",  "Blue", "Brown", "Green",  "Orange", "Pink",
        "Purple", "Red",  "White", "Yellow", "All"};
};
template <>
struct EnumNames<RandomBubbleType> {
    static constexpr std::string_view kTypeName = "RandomBubbleType";
    static constexpr std::array<std::string_view, 10> kNames = {
        "Random1", "Random2", "Random3", "Random4", "Random5",
        "Random6", "Random7", "Random8", "Random9", "Random10"};
};
template <>
struct EnumNames<BlockerBubbleType> {
    static constexpr std::string_view kTypeName = "BlockerBubbleType";
    static constexpr std::array<std::string_view, 4> kNames = {"Stone", "IronBubble", "VoidBubble",
                                                               "StickyBubble"};
};
template <>
struct EnumNames<BoosterBubbleType> {
    static constexpr std::string_view kTypeName = "BoosterBubbleType";
    static constexpr std::array<std::string_view, 3> kNames = {"Bomb", "HorizontalBomb",
                                                               "ColorBomb"};
};
template <>
struct EnumNames<CollectableBubbleType> {
    static constexpr std::string_view kTypeName = "CollectableBubbleType";
    static constexpr std::array<std::string_view, 1> kNames = {"Fish"};
};
template <>
struct EnumNames<CoverType> {
    static constexpr std::string_view kTypeName = "CoverType";
    static constexpr std::array<std::string_view, 3> kNames = {"None", "Ice", "Cloud"};
};
template <>
struct EnumNames<PurchasableBoosterBubbleType> {
    static constexpr std::string_view kTypeName = "PurchasableBoosterBubbleType";
    static constexpr std::array<std::string_view, 4> kNames = {"SuperAim", "RainbowBubble",
                                                               "HorizontalBomb", "CircleBomb"};
};

template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::kNames.size());
}

// The enumerator name, or "" for a number outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    auto i = static_cast<std::int32_t>(value);
    return i >= 0 && i < EnumCount<E>() ? EnumNames<E>::kNames[static_cast<std::size_t>(i)]
                                        : std::string_view{};
}

template <class E>
constexpr std::optional<E> EnumFromValue(std::int64_t value) {
    if (value < 0 || value >= EnumCount<E>()) return std::nullopt;
    return static_cast<E>(value);
}

// Exact, case-sensitive match on the enumerator name.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (int i = 0; i < EnumCount<E>(); ++i)
        if (EnumNames<E>::kNames[static_cast<std::size_t>(i)] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The enumerator name in lower case, as the goal texts use it ("red", "random2").
template <class E>
std::string LowerCaseName(E value) {
    std::string text(EnumName(value));
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

// Whether a colour is one a bubble can have (everything but All).
constexpr bool IsBubbleColor(ColorBubbleType type) {
    auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < static_cast<std::int32_t>(ColorBubbleType::All);
}

// The colour names of the bubble list file: "black" ... "yellow" (All has none).
std::optional<ColorBubbleType> ColorFromBubbleListName(std::string_view name);
std::string_view BubbleListName(ColorBubbleType type);

}  // namespace qy
