#pragma once

#include "level/board/BubbleTypes.hpp"

namespace qy {

// Raised when a collectable (a fish) is collected.
struct CollectablesCollectedEvent {
    CollectableBubbleType Type = CollectableBubbleType::Fish;
    int Amount = 0;
};

}  // namespace qy
