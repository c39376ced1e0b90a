#pragma once

#include "platform/math/Vector2.hpp"

namespace qy {

class RectTransform;

class CanvasUtils {
  public:
    // The world position of the centre of an interface rectangle (where a flying coin or
    // a booster effect should aim for a widget).
    static Vector2 CanvasToWorldPoint(const RectTransform& rect);
};

}  // namespace qy
