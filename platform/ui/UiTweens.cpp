/*
 * Builds interface tweens from a getter and a setter handed to Tweens::To, with the changed
 * component as the target. Most go through ToField, which reads and writes a public member in
 * place.
 */
#include "platform/ui/UiTweens.hpp"

#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

namespace {

// The getters and setters capture their component raw: the tween is tied to that component
// and never calls them once it is gone.
template <class T, class Owner>
Tween ToField(Owner& owner, T& field, T to, float duration) {
    // The field is captured by reference, so it must be a member of owner: the tie to &owner is
    // what ends the tween before the reference dangles.
    return Tweens::To<T>(
        &owner, [&field] { return field; }, [&field](T v) { field = v; }, to, duration);
}

}  // namespace

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    return ToField(graphic, graphic.color.a, alpha, duration);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color to, float duration) {
    return ToField(graphic, graphic.color, to, duration);
}

Tween UiTweens::FillAmount(Image& image, float to, float duration) {
    // Uses the image's accessors rather than ToField, so each step passes through SetFillAmount
    // and its limits.
    return Tweens::To<float>(
        &image, [&image] { return image.fillAmount(); },
        [&image](float v) { image.SetFillAmount(v); }, to, duration);
}

Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return ToField(group, group.alpha, alpha, duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return ToField(rect, rect.sizeDelta, to, duration);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    return ToField(rect, rect.anchoredPosition, to, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float to, float duration) {
    // Writes x alone, so an AnchorPosY tween can run beside it, whereas AnchorPos writes both axes
    // and would compete.
    return ToField(rect, rect.anchoredPosition.x, to, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float to, float duration) {
    return ToField(rect, rect.anchoredPosition.y, to, duration);
}

Tween UiTweens::AnchorMin(RectTransform& rect, Vector2 to, float duration) {
    return ToField(rect, rect.anchorMin, to, duration);
}

Tween UiTweens::AnchorMax(RectTransform& rect, Vector2 to, float duration) {
    return ToField(rect, rect.anchorMax, to, duration);
}

}  // namespace qy
