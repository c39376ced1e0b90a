#pragma once

#include "platform/core/Component.hpp"

namespace qy {

class Bubble;
class Level;

// The rules controller as the bubbles see it. The rules sit above this folder, so a bubble
// holds the controller through this base (its GameLogic field, set by whoever takes it from a
// pool) and the controller implements it.
class ShotResolver : public Component {
  public:
    // A flying bubble touched a board bubble.
    virtual void HandleMatches(Bubble& shot, Bubble& touched) = 0;
    // A flying bubble reached the top line.
    virtual void HandleTopRowMatches(Bubble& bubble) = 0;
    // The board grid of the running attempt, or null before the level is built. The delayed
    // fall check of a bubble reads its neighbours and clears its own cell here.
    virtual Level* GetLevel() = 0;
};

}  // namespace qy
