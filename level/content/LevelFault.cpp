/*
 * Builds the one-line text of a fault: the file, then the parts of the place that are set, then
 * what was expected and what was found.
 */
#include "level/content/LevelFault.hpp"

namespace qy {

std::string LevelFault::ToString() const {
    std::string place;
    auto add = [&place](const std::string& part) {
        // Item is passed in unchecked, so an empty one must not add a separator.
        if (part.empty()) return;
        if (!place.empty()) place += ", ";
        place += part;
    };
    if (Level) add("level " + std::to_string(*Level));
    if (Row) add("row " + std::to_string(*Row));
    if (Column) add("column " + std::to_string(*Column));
    add(Item);
    if (!Field.empty()) add("field " + Field);
    std::string line = File;
    if (!place.empty()) line += ": " + place;
    line += ": expected " + Expected + ", found " + Found;
    return line;
}

}  // namespace qy
