#pragma once

#include "level/bubbles/PurchasableBoosterBubble.hpp"

namespace qy {

// The circle bomb: clears the neighbours of its landing cell, then itself.
class BombBoosterBubble : public PurchasableBoosterBubble {
  public:
    BombBoosterBubble() { Type = PurchasableBoosterBubbleType::CircleBomb; }
    std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
};

}  // namespace qy
