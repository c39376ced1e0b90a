/*
 * Gives pictures and texts their shared basics: a rectangle, the canvas they belong to, the final
 * colour and the pointer test.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

Color Graphic::drawColor() const {
    // Alphas multiply: color 0.8, tint 0.5 and groups 0.5 draw at 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * CanvasGroup::AlphaOf(gameObject())};
}

bool Graphic::HitTest(Vector2 screen) const {
    if (!rectTransform().ContainsScreenPoint(screen)) return false;
    Rect clip;
    // ClipOf returns false when no mask applies, and then the rectangle alone decides.
    return !RectMask2D::ClipOf(gameObject(), clip) || clip.Contains(screen);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace qy
