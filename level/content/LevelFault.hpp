#pragma once

#include <optional>
#include <string>

namespace qy {

// One thing wrong with a level record or the bubble list, precise enough for a designer to
// find and fix it without opening the code.
struct LevelFault {
    std::string File;           // relative to the content folder, e.g. "Levels/3.json"
    std::optional<int> Level;   // the level the fault belongs to, when known
    std::optional<int> Row;     // board row (0 is the top row)
    std::optional<int> Column;  // board column (0 is the leftmost cell)
    std::string Item;           // a list element outside the board, e.g. "goal 1"
    std::string Field;          // e.g. "Type"
    std::string Expected;
    std::string Found;

    // "Levels/3.json: level 3, row 2, column 4, field Type: expected ..., found ..."
    std::string ToString() const;
};

}  // namespace qy
