#pragma once

#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/bubbles/Bubble.hpp"

namespace qy {

class Level;

// A booster the player fires from the launcher after spending booster stock. It resolves on
// landing and shows no burst of its own (the rules place its effect).
class PurchasableBoosterBubble : public Bubble {
  public:
    PurchasableBoosterBubbleType Type = PurchasableBoosterBubbleType::RainbowBubble;

    // The bubbles this booster destroys on landing. touchedBubble is the board bubble it
    // touched, or null when none is known.
    virtual std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble,
                                         Bubble* touchedBubble) = 0;
};

}  // namespace qy
