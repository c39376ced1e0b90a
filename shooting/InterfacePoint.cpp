/*
 * Converts the centre of a screen rectangle to world space; the object overload falls back to the
 * transform's position, which needs no camera.
 */
#include "shooting/InterfacePoint.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

Vector2 WorldPointOf(const RectTransform& rect) {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Rect r = rect.screenRect();
    // A rectangle at x 100 with width 40 is sampled at x 120.
    return cam->ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

Vector2 WorldPointOf(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return WorldPointOf(*rect);
    return object.transform().position();
}

}  // namespace qy
