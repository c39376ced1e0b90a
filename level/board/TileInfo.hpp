#pragma once

#include <optional>
#include <variant>

#include "level/board/BlockerTileInfo.hpp"
#include "level/board/BoosterTileInfo.hpp"
#include "level/board/BubbleTileInfo.hpp"
#include "level/board/CollectableTileInfo.hpp"
#include "level/board/RandomBubbleTileInfo.hpp"

namespace qy {

// One cell of an authored board. The five kinds are a closed set, so a variant keeps the kind
// with the value and lets the factory's visit be checked for completeness at compile time.
using TileInfo = std::variant<BubbleTileInfo, RandomBubbleTileInfo, BlockerTileInfo,
                              BoosterTileInfo, CollectableTileInfo>;

// A cell as stored in a row: no value is an empty cell.
using TileEntry = std::optional<TileInfo>;

}  // namespace qy
