/*
 * Works out a centre as the bottom-left corner plus half the width and half the height.
 */
#include "screens/CanvasUtils.hpp"

#include "platform/ui/RectTransform.hpp"

namespace qy {

Vector2 CanvasUtils::CanvasToWorldPoint(const RectTransform& rect) {
    auto corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Vector2 bottomLeft = corners[0];
    const Vector2 topRight = corners[2];
    const Vector2 bottomRight = corners[3];
    // Corners (2, 1) and (6, 3) give (2 + 4 / 2, 1 + 2 / 2) = (4, 2).
    return {bottomLeft.x + (bottomRight.x - bottomLeft.x) / 2.0f,
            bottomLeft.y + (topRight.y - bottomRight.y) / 2.0f};
}

}  // namespace qy
