#include "meta/WatchADsBtn.hpp"

#include "meta/LevelScreen.hpp"
#include "platform/loop/Time.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"

namespace qy {

void WatchADsBtn::Start() {
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.sizeDelta = kSmall;
    UiTweens::AnchorPosY(rect, rect.anchoredPosition.y + kBob, kBeat).SetLoops(-1, LoopType::Yoyo);
    UiTweens::SizeDelta(rect, kLarge, kBeat).SetLoops(-1, LoopType::Yoyo);
}

void WatchADsBtn::Update() {
    if (GameObject* shine = Shine.get()) {
        Transform& t = shine->transform();
        t.SetLocalRotation(t.localRotation() + kShineSpeed * Time::deltaTime());
    }
}

void WatchADsBtn::LoadADSPopup() {
    if (LevelScreen* screen = LevelScreen::Find()) screen->OpenFreeCoins();
}

}  // namespace qy
