#pragma once

#include "level/BubbleTypes.hpp"

namespace qy {

struct CollectableTileInfo {
    CollectableBubbleType Type = CollectableBubbleType::Fish;
    bool operator==(const CollectableTileInfo&) const = default;
};

}  // namespace qy
