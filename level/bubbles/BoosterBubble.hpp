#pragma once

#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/bubbles/Bubble.hpp"

namespace qy {

class Level;

// A booster the level places on the board; it fires when a shot touches it or a blast
// catches it.
class BoosterBubble : public Bubble {
  public:
    BoosterBubbleType Type = BoosterBubbleType::Bomb;

    // The bubbles this booster destroys (it may be among them). shotBubble is the shot that
    // set it off, or the last shot when a blast caught it; it may be null.
    virtual std::vector<Bubble*> Resolve(Level& level, Bubble* shotBubble) = 0;
    void ShowExplosionFx(FxPool& fxPool) override;
};

}  // namespace qy
