/*
 * Record of a collectable cell in a level: just its kind, Fish unless set.
 */
#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

struct CollectableTileInfo {
    CollectableBubbleType Type = CollectableBubbleType::Fish;
    bool operator==(const CollectableTileInfo&) const = default;
};

}  // namespace qy
