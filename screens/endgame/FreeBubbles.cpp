/*
 * Offers a few extra bubbles in return for watching a video. The button rests at its start
 * position until the ShowFreeBubblesBtn message slides it in, and a press opens the popup on the
 * game screen. The popup registers for finished reward videos, starts one on request, and adds the
 * bubbles when its own video completes. It then sends RestartFreeBtn, which puts the button back
 * where it began.
 */
#include "screens/endgame/FreeBubbles.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTweens.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/endgame/LevelController.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/VideoAdEnum.hpp"

namespace qy {

namespace {

// The slide has its own id so that OnRestart can stop it and leave the endless bobbing and
// breathing running.
constexpr const char* kSlideId = "FreeBubblesBtn.slide";

void Report(std::string_view event) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

// Looks the screen up by name, because the button is a plain component with no parent screen to
// ask.
LevelController* GameScreenController() {
    GameObject* screen = GameObject::Find("GameScreen");
    return FindLevelController(screen);
}

BaseScreen* GameScreenBase() {
    GameObject* screen = GameObject::Find("GameScreen");
    return screen ? screen->GetComponent<BaseScreen>() : nullptr;
}

}  // namespace

void FreeBubblesBtn::Start() {
    auto* rect = GetComponent<RectTransform>();
    // Read before the tweens start, so that the resting place does not include part of a bob.
    StartPos = rect ? rect->anchoredPosition : transform().localPosition();
    // It bobs and breathes for as long as the scene lasts, to catch the eye.
    if (rect) {
        Tweens::LocalMoveBy(transform(), {0.0f, 10.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);
        rect->sizeDelta = {150.0f, 200.0f};
        UiTweens::SizeDelta(*rect, {135.0f, 180.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    MessageCenter::AddMsgListener("ShowFreeBubblesBtn", this, &FreeBubblesBtn::OnShow);
    MessageCenter::AddMsgListener("RestartFreeBtn", this, &FreeBubblesBtn::OnRestart);
}

void FreeBubblesBtn::OnShow() {
    Report("a_gq_adball");
    // Moves the horizontal position alone, leaving the vertical one to the bobbing.
    if (auto* rect = GetComponent<RectTransform>())
        UiTweens::AnchorPosX(*rect, kShownX, 1.0f).SetId(kSlideId);
}

void FreeBubblesBtn::OnRestart() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // The slide must be stopped before the position is reset, or one still running would carry the
    // button back towards kShownX.
    Tweens::Kill(kSlideId);
    rect->anchoredPosition = StartPos;
}

void FreeBubblesBtn::OnFreeBubblesBtnPressed() {
    LevelController* level = GameScreenController();
    BaseScreen* screen = GameScreenBase();
    // Asks for at least one bubble left; otherwise the press is ignored and not reported.
    if (!level || !screen || level->NumBubblesLeft() < 1) return;
    screen->OpenPopup<FreeBubblePopup>("Popups/FreeBubblePopup");
    Report("a_gq_adball_click");
}

LevelController* FreeBubblePopup::controller() const {
    return GameScreenController();
}

void FreeBubblePopup::Start() {
    Popup::Start();
    if (ADManager* ads = ADManager::Instance())
        rewardListener_ = ads->AddRewardVideoComplete(
            *this, [this](int entryPoint) { OnRewardVideoComplete(entryPoint); });
}

void FreeBubblePopup::OnDestroy() {
    if (ADManager* ads = ADManager::Instance(); ads && rewardListener_)
        ads->RemoveRewardVideoComplete(rewardListener_);
    rewardListener_ = 0;
}

void FreeBubblePopup::OnWatchLuckyButtonPressed() {
    LevelController* level = controller();
    // The bubble count is checked again because it may have changed since the button was pressed.
    if (isClosing() || !level || level->NumBubblesLeft() < 1) return;
    Report("a_gq_adball_watch");
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(static_cast<int>(VideoAdEnum::FreeBubblePopup));
}

void FreeBubblePopup::OnRewardVideoComplete(int entryPoint) {
    // Videos started elsewhere can finish while this popup listens, so the entry point must match
    // the one given to ShowRewardVideo. The closing check keeps a repeated completion from paying
    // out twice.
    if (entryPoint != static_cast<int>(VideoAdEnum::FreeBubblePopup) || isClosing()) return;
    Report("a_gq_adball_click_getreward");
    // Without a controller no bubbles are added, but the button still goes back and the popup
    // still closes.
    if (LevelController* level = controller()) level->AddBubbles(kBubbles);
    MessageCenter::SendMessage("RestartFreeBtn");
    Close();
}

void FreeBubblePopup::OnCloseButtonPressed() {
    if (isClosing()) return;
    Report("a_gq_adball_close");
    Close();
}

}  // namespace qy
