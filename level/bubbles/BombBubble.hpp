#pragma once

#include "level/bubbles/BoosterBubble.hpp"

namespace qy {

// Clears its six neighbours, then itself.
class BombBubble : public BoosterBubble {
  public:
    BombBubble() { Type = BoosterBubbleType::Bomb; }
    std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble) override;
};

}  // namespace qy
