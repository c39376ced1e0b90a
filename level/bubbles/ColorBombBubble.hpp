#pragma once

#include "level/bubbles/BoosterBubble.hpp"

namespace qy {

// Clears every colour bubble on screen of the shot's colour (when the shot is a colour
// bubble), top row first and left to right, then itself.
class ColorBombBubble : public BoosterBubble {
  public:
    ColorBombBubble() { Type = BoosterBubbleType::ColorBomb; }
    std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble) override;
};

}  // namespace qy
