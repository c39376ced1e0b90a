#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

// A colour bubble of a fixed colour, with a cover.
struct BubbleTileInfo {
    ColorBubbleType Type = ColorBubbleType::Black;
    qy::CoverType CoverType = qy::CoverType::None;
    bool operator==(const BubbleTileInfo&) const = default;
};

}  // namespace qy
