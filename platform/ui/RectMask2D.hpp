#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Rect.hpp"

namespace qy {

// Clips everything below it to its own rectangle (drawing and pointer hits alike). Scroll
// views put one on their viewport.
class RectMask2D : public Component {
  public:
    // The screen rectangle that the masks on the object and above it leave visible; false
    // when there is no mask.
    static bool ClipOf(const GameObject& object, Rect& clip);
};

}  // namespace qy
