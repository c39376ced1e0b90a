/*
 * Puts together in code a small screen for trying out ads, and counts the videos that paid out.
 * Create lays out the canvas, the buttons and the status line, Start then adds a listener to
 * ADManager, and a payout it accepts goes through rewards_ to ShowStatus. Requests go straight to
 * the manager and are dropped when there is none. OnDestroy takes the listener off again by the id
 * kept from Start.
 */
#include "screens/AdsCheckScreen.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "services/ADManager.hpp"
#include "services/VideoAdEnum.hpp"

namespace qy {
namespace {

Text* AddText(GameObject& parent, const char* name, std::string text, Vector2 offset) {
    GameObject* obj = GameObject::Create(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(*obj);
    rt.sizeDelta = {900, 120};
    rt.anchoredPosition = offset;
    auto* label = obj->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = 52.0f;
    return label;
}

void AddButton(GameObject& parent, const char* name, const char* label, Vector2 offset,
               std::function<void()> onClick) {
    GameObject* obj = GameObject::Create(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(*obj);
    rt.sizeDelta = {760, 180};
    rt.anchoredPosition = offset;
    obj->AddComponent<Image>()->color = Color::FromRgba8(60, 150, 90);
    obj->AddComponent<Button>()->onClick.push_back(std::move(onClick));
    AddText(*obj, "Label", label, {0, 0})->color = Color::white();
}

}  // namespace

AdsCheckScreen* AdsCheckScreen::Create() {
    EventSystem::Current();
    GameObject* root = GameObject::Create("AdsCheck");
    root->AddComponent<Canvas>();
    auto* screen = root->AddComponent<AdsCheckScreen>();
    // The button handlers hold this Ref instead of the plain pointer and test it first, so a click
    // after the screen is gone does nothing.
    Ref<AdsCheckScreen> self(screen);
    AddText(*root, "Title", "Ads check", {0, 600});
    AddButton(*root, "RewardedButton", "Rewarded video", {0, 200}, [self] {
        if (self) self->RequestRewardedVideo();
    });
    AddButton(*root, "InterstitialButton", "Interstitial", {0, -50}, [self] {
        if (self) self->RequestInterstitial();
    });
    // status_ has to be set before ShowStatus runs, which writes through it and gives the empty
    // line its first text, "Videos paid out: 0".
    screen->status_ = AddText(*root, "Status", "", {0, -350});
    screen->ShowStatus();
    return screen;
}

void AdsCheckScreen::Start() {
    if (ADManager* ads = ADManager::Instance())
        listenerId_ = ads->AddRewardVideoComplete(*this, [this](int entry) {
            // A payout counts here when its entry is the one RequestRewardedVideo passes; others
            // leave rewards_ as it was.
            if (entry != EntryPoint(VideoAdEnum::FreeCoinsPopup)) return;
            ++rewards_;
            ShowStatus();
        });
}

void AdsCheckScreen::OnDestroy() {
    if (ADManager* ads = ADManager::Instance()) ads->RemoveRewardVideoComplete(listenerId_);
}

void AdsCheckScreen::RequestRewardedVideo() {
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
}

void AdsCheckScreen::RequestInterstitial() {
    if (ADManager* ads = ADManager::Instance()) ads->ShowInterstitial();
}

void AdsCheckScreen::ShowStatus() {
    if (Text* t = status_.get()) t->SetText("Videos paid out: " + std::to_string(rewards_));
}

}  // namespace qy
