#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// What the bubble factory reads from and writes into the player's bubble queue. The queue
// itself sits above this folder and derives from this base.
class PlayerBubblesBase : public Component {
  public:
    // Shots left in this attempt.
    int NumBubblesLeft = 0;
    // Whether the board showed at least one visible colour bubble at the last colour choice.
    bool HaveBubble = false;
};

}  // namespace qy
