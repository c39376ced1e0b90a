#pragma once

#include <vector>

#include "level/board/TileInfo.hpp"

namespace qy {

// One authored row, leftmost cell first. Row r needs at least Columns - (r mod 2) entries;
// entries beyond that are ignored.
struct LevelRow {
    std::vector<TileEntry> Tiles;
    bool operator==(const LevelRow&) const = default;
};

}  // namespace qy
