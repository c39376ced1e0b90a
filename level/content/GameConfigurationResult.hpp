#pragma once

#include <vector>

#include "level/GameConfiguration.hpp"
#include "level/LevelFault.hpp"

namespace qy {

// The tuning record as read, with the fallback value kept for each field that was missing or
// wrong, and why.
struct GameConfigurationResult {
    GameConfiguration Config;
    std::vector<LevelFault> Faults;
};

}  // namespace qy
