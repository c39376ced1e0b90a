#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

// A booster bubble placed on the board by the level (not one the player buys).
struct BoosterTileInfo {
    BoosterBubbleType BubbleType = BoosterBubbleType::Bomb;
    bool operator==(const BoosterTileInfo&) const = default;
};

}  // namespace qy
