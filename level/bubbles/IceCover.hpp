#pragma once

#include "level/bubbles/BubbleCover.hpp"

namespace qy {

// Ice: the first blast breaks only the ice.
class IceCover : public BubbleCover {};

}  // namespace qy
