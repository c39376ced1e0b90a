#pragma once

#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/tween/Tween.hpp"

namespace qy {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of interface properties, made on the current engine's TweenManager like the ones
// in Tweens (same default ease, ids, loops and callbacks). Each is tied to the component it
// changes: when that component or its object is destroyed, the tween ends quietly, without
// OnComplete. Tweens::KillTarget(&component) stops them.
class UiTweens {
  public:
    // Alpha of an image's or a text's colour; its red, green and blue are left alone, so a
    // fade and a colour change of the same graphic can run at once.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    // The whole colour of an image or a text, alpha included.
    static Tween ColorTo(Graphic& graphic, Color to, float duration);
    // How much of a filled image shows (kept within 0..1 by the image).
    static Tween FillAmount(Image& image, float to, float duration);
    // The alpha a canvas group multiplies into everything below it.
    static Tween Fade(CanvasGroup& group, float alpha, float duration);

    // Rect layout: size on top of the anchors' span, the pivot's offset from the anchors
    // (both axes or one), and the anchors themselves.
    static Tween SizeDelta(RectTransform& rect, Vector2 to, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform& rect, float to, float duration);
    static Tween AnchorPosY(RectTransform& rect, float to, float duration);
    static Tween AnchorMin(RectTransform& rect, Vector2 to, float duration);
    static Tween AnchorMax(RectTransform& rect, Vector2 to, float duration);
};

}  // namespace qy
