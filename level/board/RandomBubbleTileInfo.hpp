#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

// A colour bubble whose colour is the level's shuffled colour slot `Type` (modulo the number of
// slots), with a cover.
struct RandomBubbleTileInfo {
    RandomBubbleType Type = RandomBubbleType::Random1;
    qy::CoverType CoverType = qy::CoverType::None;
    bool operator==(const RandomBubbleTileInfo&) const = default;
};

}  // namespace qy
