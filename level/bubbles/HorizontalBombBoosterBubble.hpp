#pragma once

#include "level/bubbles/PurchasableBoosterBubble.hpp"

namespace qy {

// Clears every bubble of the touched bubble's row, left to right (itself only when it settled
// in that row); nothing when no touched bubble is known.
class HorizontalBombBoosterBubble : public PurchasableBoosterBubble {
  public:
    HorizontalBombBoosterBubble() { Type = PurchasableBoosterBubbleType::HorizontalBomb; }
    std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
};

}  // namespace qy
