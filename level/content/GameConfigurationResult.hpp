#pragma once

#include <vector>

#include "level/content/GameConfiguration.hpp"
#include "level/content/LevelFault.hpp"

namespace qy {

// The tuning record as read, with the fallback value kept for each field that was missing or
// wrong, and why.
struct GameConfigurationResult {
    GameConfiguration Config;
    std::vector<LevelFault> Faults;
};

}  // namespace qy
