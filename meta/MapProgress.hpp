#pragma once

#include <vector>

namespace qy {

// The player's progress as the map reads it from the store.
class MapProgress {
  public:
    // The level the player is on: next_level, with 0 (a fresh install) meaning level 1.
    static int CurrentLevel();
    // The best stars stored for level n (0 when none).
    static int Stars(int level);
    // Whether the last win opened a new level (the avatar then walks to it).
    static bool UnlockedNextLevel();
    static int LastSelectedLevel();

    // Sends the map back to level 1: last_selected_level and next_level to 0 and the stars of
    // levels 1..30 deleted. Scores, coins, lives, boosters, calendars, counters and settings
    // stay, and so do the stars of later levels.
    static void ResetProgress();

    // The numbers of the shipped level files that can be played (the record passes the check
    // and the bubble list serves it), in ascending order. A file that fails is left out, so
    // the map never offers it.
    static std::vector<int> PlayableLevels();
};

}  // namespace qy
