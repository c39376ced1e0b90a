#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// The board bubble counter as the rules and the goal widgets see it: the counter itself
// watches the pools' holders from the shooting folder above and derives from this base.
class BoardBubbleCounter : public Component {
  public:
    // Bubbles left on the board: active, above the launcher's line and not exploding or
    // falling.
    virtual int intChangeNum() const = 0;
    // Whether that count is 0.
    bool boolChangeNum() const { return intChangeNum() == 0; }
};

}  // namespace qy
