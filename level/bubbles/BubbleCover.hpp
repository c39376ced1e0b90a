#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Base of the covers a colour bubble can wear (its child 1 while covered).
class BubbleCover : public Component {};

}  // namespace qy
