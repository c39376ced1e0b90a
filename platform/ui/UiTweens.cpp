#include "platform/ui/UiTweens.hpp"

#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

// The getters and setters capture their component raw: the tween is tied to that component
// and never calls them once it is gone.

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To<float>(
        &graphic, [&graphic] { return graphic.color.a; },
        [&graphic](float a) { graphic.color.a = a; }, alpha, duration);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color to, float duration) {
    return Tweens::To<Color>(
        &graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; },
        to, duration);
}

Tween UiTweens::FillAmount(Image& image, float to, float duration) {
    return Tweens::To<float>(
        &image, [&image] { return image.fillAmount(); },
        [&image](float v) { image.SetFillAmount(v); }, to, duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To<float>(
        &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
        duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        &rect, [&rect] { return rect.sizeDelta; }, [&rect](Vector2 v) { rect.sizeDelta = v; }, to,
        duration);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        &rect, [&rect] { return rect.anchoredPosition; },
        [&rect](Vector2 v) { rect.anchoredPosition = v; }, to, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float to, float duration) {
    return Tweens::To<float>(
        &rect, [&rect] { return rect.anchoredPosition.x; },
        [&rect](float x) { rect.anchoredPosition.x = x; }, to, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float to, float duration) {
    return Tweens::To<float>(
        &rect, [&rect] { return rect.anchoredPosition.y; },
        [&rect](float y) { rect.anchoredPosition.y = y; }, to, duration);
}

Tween UiTweens::AnchorMin(RectTransform& rect, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        &rect, [&rect] { return rect.anchorMin; }, [&rect](Vector2 v) { rect.anchorMin = v; }, to,
        duration);
}

Tween UiTweens::AnchorMax(RectTransform& rect, Vector2 to, float duration) {
    return Tweens::To<Vector2>(
        &rect, [&rect] { return rect.anchorMax; }, [&rect](Vector2 v) { rect.anchorMax = v; }, to,
        duration);
}

}  // namespace qy
