#pragma once

#include <vector>

#include "level/LevelFault.hpp"

namespace qy {

// Checks all the level content under the current content folder: every file in Levels/, the
// numbering of the levels, and the bubble list.
class LevelChecker {
  public:
    struct Report {
        std::vector<LevelFault> Faults;
        int LevelsChecked = 0;
    };

    static Report CheckContent();
};

}  // namespace qy
