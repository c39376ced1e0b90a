#include "meta/WatchADsBtn.hpp"

#include <cmath>

#include "meta/LevelScreen.hpp"
#include "meta/MapTicks.hpp"
#include "platform/loop/Time.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

void WatchADsBtn::Start() {
    if (GameObject* shine = Shine.get()) shineTurn_ = shine->transform().localRotation();
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.sizeDelta = kSmall;
    rest_ = rect.anchoredPosition;
    bob_ = 0.0f;
    swell_ = kSmall;
    // The tweens move the exact values; LateUpdate shows them on the map's ticks.
    Tweens::To<float>(
        this, [this] { return bob_; }, [this](float v) { bob_ = v; }, kBob, kBeat)
        .SetLoops(-1, LoopType::Yoyo);
    Tweens::To<Vector2>(
        this, [this] { return swell_; }, [this](Vector2 v) { swell_ = v; }, kLarge, kBeat)
        .SetLoops(-1, LoopType::Yoyo);
}

void WatchADsBtn::Update() {
    if (Shine.get()) shineTurn_ = std::fmod(shineTurn_ + kShineSpeed * Time::deltaTime(), 360.0f);
}

void WatchADsBtn::LateUpdate() {
    const long tick = MapTicks::Now();
    if (shown_ && tick == shownTick_) return;
    shown_ = true;
    shownTick_ = tick;
    RectTransform& rect = RectTransform::Of(gameObject());
    // Each edge of the button goes to the whole pixel nearest its exact place, so each moves
    // as smoothly as a whole pixel can, and so do the icon (on the middle) and the caption (on
    // the bottom edge): the bob and the swell run in step, so no edge ever steps back.
    const Vector2 px = MapTicks::PixelsPerUnit(rect.transform());
    const Vector2 pivot = rect.pivot;
    const float top = MapTicks::WholePixels(bob_ + (1.0f - pivot.y) * swell_.y, px.y);
    const float bottom = MapTicks::WholePixels(bob_ - pivot.y * swell_.y, px.y);
    const float right = MapTicks::WholePixels((1.0f - pivot.x) * swell_.x, px.x);
    const float left = MapTicks::WholePixels(-pivot.x * swell_.x, px.x);
    const Vector2 size{right - left, top - bottom};
    const Vector2 place{rest_.x + left + pivot.x * size.x, rest_.y + bottom + pivot.y * size.y};
    if (rect.anchoredPosition != place) rect.anchoredPosition = place;
    if (rect.sizeDelta != size) rect.sizeDelta = size;
    if (GameObject* shine = Shine.get()) {
        const float turn = std::round(shineTurn_ / kShineStep) * kShineStep;
        Transform& t = shine->transform();
        if (t.localRotation() != turn) t.SetLocalRotation(turn);
    }
}

void WatchADsBtn::LoadADSPopup() {
    if (LevelScreen* screen = LevelScreen::Find()) screen->OpenFreeCoins();
}

}  // namespace qy
