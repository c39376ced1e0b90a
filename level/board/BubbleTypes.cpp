/*
 * Translates colours to and from their bubble list names through one table indexed by the enum
 * value, so the table's order must follow ColorBubbleType.
 */
#include "level/board/BubbleTypes.hpp"

namespace qy {
namespace {

constexpr std::array<std::string_view, 10> kBubbleListNames = {
    "black", "blue", "brown", "green", "orange", "pink", "purple", "red", "white", "yellow"};

}  // namespace

// Matches exact lower case only: "red" gives Red, "Red" gives nullopt.
std::optional<ColorBubbleType> ColorFromBubbleListName(std::string_view name) {
    for (std::size_t i = 0; i < kBubbleListNames.size(); ++i)
        if (kBubbleListNames[i] == name) return static_cast<ColorBubbleType>(i);
    return std::nullopt;
}

std::string_view BubbleListName(ColorBubbleType type) {
    return IsBubbleColor(type) ? kBubbleListNames[static_cast<std::size_t>(type)]
                               : std::string_view{};
}

}  // namespace qy
