#pragma once

#include <optional>
#include <vector>

#include "level/board/LevelInfo.hpp"
#include "level/content/LevelFault.hpp"

namespace qy {

// What reading one level record gave: the record when it passed every check, otherwise every
// fault found (reading goes on after a fault so that one pass reports them all).
struct LevelLoadResult {
    std::optional<LevelInfo> Level;
    std::vector<LevelFault> Faults;

    bool Ok() const { return Level.has_value() && Faults.empty(); }
};

}  // namespace qy
