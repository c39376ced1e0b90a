#include "shooting/boosters/BoosterGuide.hpp"

#include "platform/render/Camera.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/boosters/BoosterScreen.hpp"

namespace qy {

namespace {

// A height in the game's world units as a local move of the object. An interface object moves
// in its canvas's units, where 0.3 would be a third of a pixel, so the height goes through the
// main camera to screen pixels and then into the parent's scale.
float LocalHeight(const GameObject& object, float worldHeight) {
    const Camera* camera = Camera::main();
    const Transform* parent = object.transform().parent();
    if (!object.GetComponent<RectTransform>() || !camera || !parent) return worldHeight;
    const float pixels =
        camera->WorldToScreenPoint({0.0f, worldHeight}).y - camera->WorldToScreenPoint({}).y;
    const float scale = parent->lossyScale().y;
    return scale > 0.0f ? pixels / scale : worldHeight;
}

// Stands the arrow over the button, at the height the template gives it. The arrow's overlay
// has been hidden since the scene began, so the arrow has never been laid out: its Transform
// still stands at the overlay's middle, and a height read from it there kept the arrow at
// mid-screen, far above the booster row.
void PointArrowAt(GameObject& arrow, GameObject& button) {
    if (auto* rect = arrow.GetComponent<RectTransform>()) rect->SyncLayout();
    if (auto* rect = button.GetComponent<RectTransform>()) rect->SyncLayout();
    Vector2 at = arrow.transform().position();
    arrow.transform().SetPosition({button.transform().position().x, at.y});
}

}  // namespace

void StartBobbing(GameObject& object, float height, float seconds) {
    Tweens::LocalMoveBy(object.transform(), {0.0f, LocalHeight(object, height)}, seconds)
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
        if (ButtonMask) ButtonMask->SetActive(true);
        if (GameObject* button = g.button->get()) {
            button->transform().SetAsLastSibling();
            if (GameObject* arrow = JianTou.get()) PointArrowAt(*arrow, *button);
        }
        if (GameObject* badge = g.badge->get()) badge->SetActive(true);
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
