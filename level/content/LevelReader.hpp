#pragma once

#include <string>
#include <string_view>

#include "level/content/LevelLoadResult.hpp"

namespace qy {

// Turns the text of a level file into a LevelInfo, checking every field on the way. It never
// throws: a record that cannot be built yields faults and no level.
class LevelReader {
  public:
    // `file` names the source in fault lines; `number` is the level the file's key names, which
    // the record's Number must equal.
    static LevelLoadResult Parse(std::string_view text, const std::string& file, int number);
};

}  // namespace qy
