#include "meta/WatchADsBtn.hpp"

#include <cmath>

#include "meta/LevelScreen.hpp"
#include "platform/loop/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"

namespace qy {

void WatchADsBtn::Start() {
    if (GameObject* shine = Shine.get()) shineTurn_ = shine->transform().localRotation();
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.sizeDelta = kSmall;
    UiTweens::AnchorPosY(rect, rect.anchoredPosition.y + kBob, kBeat).SetLoops(-1, LoopType::Yoyo);
    UiTweens::SizeDelta(rect, kLarge, kBeat).SetLoops(-1, LoopType::Yoyo);
}

void WatchADsBtn::Update() {
    if (GameObject* shine = Shine.get()) {
        shineTurn_ = std::fmod(shineTurn_ + kShineSpeed * Time::deltaTime(), 360.0f);
        const float shown = std::round(shineTurn_ / kShineStep) * kShineStep;
        Transform& t = shine->transform();
        if (t.localRotation() != shown) t.SetLocalRotation(shown);
    }
}

void WatchADsBtn::LoadADSPopup() {
    if (LevelScreen* screen = LevelScreen::Find()) screen->OpenFreeCoins();
}

}  // namespace qy
