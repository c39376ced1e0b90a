/*
 * Works out the visible screen rectangle by walking from an object up to the root and intersecting
 * the rectangles of the enabled masks on the way. When no mask applies, clip is left as the caller
 * passed it.
 */
#include "platform/ui/RectMask2D.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

bool RectMask2D::ClipOf(const GameObject& object, Rect& clip) {
    bool any = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        auto* rt = t->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->screenRect();
        if (!any) {
            clip = r;
            any = true;
        } else {
            float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
            float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
            // Masks that don't overlap give an empty rectangle, not a negative size: spans 0 to
            // 100 and 150 to 200 give width 0 at x 150.
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    return any;
}

}  // namespace qy
