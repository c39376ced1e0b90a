#include "shooting/boosters/BoosterGuide.hpp"

#include "platform/tween/Tweens.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/boosters/BoosterScreen.hpp"

namespace qy {

void StartBobbing(GameObject& object, float height, float seconds) {
    Tweens::LocalMoveBy(object.transform(), {0.0f, height}, seconds)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(Ref<Object>(&object));
}

void DaojuMask::Start() {
    if (ButtonMask) ButtonMask->SetActive(false);
    Showed = false;
    MessageCenter::AddMsgListener("ShowDaojuYinDao", this, &DaojuMask::OnShowGuide);
    MessageCenter::AddMsgListener("ApplyBooster", this, &DaojuMask::OnApplyBooster);
    listeningToApply_ = true;
}

void DaojuMask::OnDestroy() {
    if (JianTou) Tweens::KillTarget(JianTou.get());
}

void DaojuMask::OnShowGuide() {
    if (Showed) return;
    BoosterScreen* screen = FindBoosterScreen();
    if (!screen) return;
    Showed = true;
    struct Guide {
        int level;
        const char* text;
        Ref<GameObject>* button;
        Ref<GameObject>* badge;
    };
    const Guide guides[] = {
        {4, "Rainbow is unlocked.Unlimitied use on this level only!", &Button1, &MaxUseImg1},
        {6, "HorizontalBomb is unlocked.Unlimitied use on this level only!", &Button2, &MaxUseImg2},
        {8, "CircleBomb is unlocked.Unlimitied use on this level only!", &Button3, &MaxUseImg3}};
    const int level = screen->CurrentLevel();
    if (level == 3) {
        screen->OpenPropsGuidePopup();
        return;
    }
    for (const Guide& g : guides) {
        if (g.level != level) continue;
        if (Introduce) Introduce->SetText(g.text);
        if (GameObject* button = g.button->get()) {
            button->transform().SetAsLastSibling();
            if (GameObject* arrow = JianTou.get()) {
                Vector2 at = arrow->transform().position();
                arrow->transform().SetPosition({button->transform().position().x, at.y});
            }
        }
        if (GameObject* badge = g.badge->get()) badge->SetActive(true);
        if (ButtonMask) ButtonMask->SetActive(true);
        if (JianTou) StartBobbing(*JianTou, kBob, kBobTime);
        return;
    }
}

void DaojuMask::OnApplyBooster() {
    if (!listeningToApply_) return;
    listeningToApply_ = false;
    MessageCenter::RemoveMsgListener("ApplyBooster", this, &DaojuMask::OnApplyBooster);
    if (BoosterScreen* screen = FindBoosterScreen()) screen->OpenPropsGuidePopup();
    if (ButtonMask) ButtonMask->SetActive(false);
    if (JianTou) Tweens::KillTarget(JianTou.get());
}

void ChangePanel::Start() {
    if (JT) StartBobbing(*JT, DaojuMask::kBob, DaojuMask::kBobTime);
}

}  // namespace qy
