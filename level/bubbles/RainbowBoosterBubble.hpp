#pragma once

#include "level/bubbles/PurchasableBoosterBubble.hpp"

namespace qy {

// Clears the whole same-colour group of the touched colour bubble, however small, then
// itself.
class RainbowBoosterBubble : public PurchasableBoosterBubble {
  public:
    RainbowBoosterBubble() { Type = PurchasableBoosterBubbleType::RainbowBubble; }
    std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble, Bubble* touchedBubble) override;
};

}  // namespace qy
