#pragma once

#include <vector>

#include <string>

#include "level/board/LevelInfo.hpp"
#include "level/content/LevelFault.hpp"

namespace qy {

// Checks all the level content under the current content folder: every file in Levels/, the
// numbering of the levels, and the bubble list. It also refuses a third star that no play can
// reach; unlike the other faults that one does not hide the level from the map.
class LevelChecker {
  public:
    struct Report {
        std::vector<LevelFault> Faults;
        int LevelsChecked = 0;
    };

    static Report CheckContent();

    // Adds a fault when Star3Score is above the most the level can score by play alone:
    // bubbleScore for every bubble on the board and every shot.
    static void CheckStarsReachable(const LevelInfo& level, const std::string& file,
                                    int bubbleScore, std::vector<LevelFault>& faults);
};

}  // namespace qy
