#pragma once

#include "level/bubbles/Bubble.hpp"

namespace qy {

// The energy bubble fired from the full energy orb; its blast is a rule of the landing.
class SpecialBubble : public Bubble {};

}  // namespace qy
