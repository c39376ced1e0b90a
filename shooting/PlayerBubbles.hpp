#pragma once

#include "level/PlayerBubblesBase.hpp"

namespace qy {

// The player's bubble queue. So far it carries only what the bubble factory reads and writes
// (NumBubblesLeft, HaveBubble, from its base); loading, swapping and shooting follow.
class PlayerBubbles : public PlayerBubblesBase {};

}  // namespace qy
