#pragma once

namespace qy {

// The board scroll ("GameScroll", in the shooting folder above) as the rules call it. The
// scroll implements it beside its component base and is handed to GameLogic::gameScroll by
// the level controller (or found on the object named "GameScroll" when the field is empty).
class BoardScroll {
  public:
    virtual ~BoardScroll() = default;

    // Settle the board's height after a shot, a ripple or a fall. A pending scroll is
    // replaced; the scroll posts "MoveNextBubble" once the board has settled.
    virtual void PerformScroll() = 0;
};

}  // namespace qy
