/*
 * Record of a blocker cell in a level: just its kind, Stone unless set.
 */
#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

struct BlockerTileInfo {
    BlockerBubbleType BubbleType = BlockerBubbleType::Stone;
    bool operator==(const BlockerTileInfo&) const = default;
};

}  // namespace qy
