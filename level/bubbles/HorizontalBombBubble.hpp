#pragma once

#include "level/bubbles/BoosterBubble.hpp"

namespace qy {

// Clears every bubble of its own row, left to right, itself included.
class HorizontalBombBubble : public BoosterBubble {
  public:
    HorizontalBombBubble() { Type = BoosterBubbleType::HorizontalBomb; }
    std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble) override;
};

}  // namespace qy
