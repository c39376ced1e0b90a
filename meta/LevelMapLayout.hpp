#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

// Where things sit on the map, in canvas units of the scroll content (x from its middle, y
// down from its top, so negative). Level 1 is at the bottom and the path winds upwards from
// side to side through the landscape.
class LevelMapLayout {
  public:
    static constexpr float kSpacing = 250.0f;
    static constexpr float kTopMargin = 520.0f;
    static constexpr float kBottomMargin = 470.0f;
    static constexpr float kSwing = 250.0f;
    // Radians of the path's swing per level: about eight levels to a full S.
    static constexpr float kTurn = 0.78f;
    // Path dots between two neighbouring levels.
    static constexpr int kDotsBetween = 4;

    // Tall enough for every level and never shorter than the view.
    static float ContentHeight(int count, float viewHeight);
    // The button of the level at `index` (0 for the first on the map).
    static Vector2 ButtonPosition(int index, int count, float viewHeight);
    // The dots of the path between consecutive buttons (not on the buttons themselves).
    static std::vector<Vector2> PathDots(int count, float viewHeight);
    // The content offset (0 shows the top) that puts a point at `y` in the middle of the view,
    // kept within the scroll range.
    static float OffsetToCentre(float y, float viewHeight, float maxOffset);
};

}  // namespace qy
