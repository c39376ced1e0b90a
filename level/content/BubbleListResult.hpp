#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/content/LevelFault.hpp"

namespace qy {

// A level's preset colour sequence from the bubble list ("red", "blue", ...), or the faults
// that make it unusable.
struct BubbleListResult {
    std::optional<std::vector<std::string>> Names;
    std::vector<LevelFault> Faults;

    bool Ok() const { return Names.has_value() && Faults.empty(); }
};

}  // namespace qy
