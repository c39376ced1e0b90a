/*
 * Turns a finished reward video into coins and progress on the bar. The button only asks the ad
 * manager for a video; the payment happens in the completion callback, registered in Start and
 * removed in OnDestroy. The reward and the new count are written before the bar moves, so the
 * animation pays nothing itself. From the fifth reward until the bonus popup is opened,
 * bonusPending_ holds off further videos, rewards and closing.
 */
#include "meta/FreeCoinsPopup.hpp"

#include <string>

#include "economy/BoosterStock.hpp"
#include "economy/CoinsSystem.hpp"
#include "meta/RewardPopup.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/math/Random.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PrefsBatch.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UiTweens.hpp"
#include "screens/BaseScreen.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PrefKeys.hpp"
#include "services/VideoAdEnum.hpp"

namespace qy {
namespace {

void Send(std::string_view event) {
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->SendEvent(event);
}

}  // namespace

int FreeCoinsPopup::WatchedInCycle() {
    constexpr IntPref key = PrefKeys::WatchAdsNum;
    const int n = PlayerPrefs::GetInt(key.Name, key.Default);
    if (n >= 0 && n < kSteps) return n;
    Debug::Log("Free coins: the stored count of videos " + std::to_string(n) +
               " is outside 0..4; read as 0");
    return 0;
}

void FreeCoinsPopup::Start() {
    Popup::Start();
    ShowCount(WatchedInCycle());
    if (Image* bar = LoadImg.get()) {
        bar->type = Image::Type::Filled;
        // A stored 3 fills 0.6 of the bar.
        bar->SetFillAmount(static_cast<float>(WatchedInCycle()) / kSteps);
    }
    // The last copy to start takes over; an earlier one still hears completions but returns at
    // once.
    newest() = Ref<FreeCoinsPopup>(this);
    if (ADManager* ads = ADManager::Instance())
        listenerId_ = ads->AddRewardVideoComplete(
            *this, [this](int entryPoint) { OnRewardVideoComplete(entryPoint); });
}

Ref<FreeCoinsPopup>& FreeCoinsPopup::newest() {
    static Ref<FreeCoinsPopup> popup;
    return popup;
}

void FreeCoinsPopup::OnDestroy() {
    // 0 means not registered, as when Start found no ad manager.
    if (listenerId_ == 0) return;
    if (ADManager* ads = ADManager::Instance()) ads->RemoveRewardVideoComplete(listenerId_);
    listenerId_ = 0;
}

void FreeCoinsPopup::ShowCount(int n) {
    const std::string steps = std::to_string(n) + "/" + std::to_string(kSteps);
    if (Text* t = LoadPercentTxt.get()) t->SetText(steps);
    if (Text* t = ButtonPercentTxt.get()) t->SetText("Watch" + steps);
}

void FreeCoinsPopup::OnWatchAdsButtonPressed() {
    if (bonusPending_ || isClosing()) return;
    Send("a_main_freecoins_watch");
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
}

void FreeCoinsPopup::OnRewardVideoComplete(int entryPoint) {
    if (newest().get() != this) return;
    // A completion carries the entry point its video was asked for, so one that belongs to another
    // offer is passed over.
    if (entryPoint != EntryPoint(VideoAdEnum::FreeCoinsPopup) || isClosing() || bonusPending_)
        return;
    Send("a_main_freecoins_watch_getreward");
    // With 4 stored, n is 5: the label shows 5/5 while the store already goes back to 0.
    const int n = WatchedInCycle() + 1;
    ShowCount(n);
    const bool fifth = n >= kSteps;
    int booster = 0;
    {
        // The coins, the count and (on the fifth) the booster with the fresh bar are one
        // change: a game killed before the bonus popup shows keeps the booster and never pays
        // the bonus twice.
        PrefsBatch batch;
        CoinsSystem::Shared().BuyCoins(kCoins);
        if (fifth) {
            booster = Random::Range(1, BoosterStock::kKinds);
            BoosterStock::Add(static_cast<PurchasableBoosterBubbleType>(booster), 1);
            PlayerPrefs::SetInt(PrefKeys::WatchAdsNum.Name, 0);
        } else {
            PlayerPrefs::SetInt(PrefKeys::WatchAdsNum.Name, n);
        }
        if (batch.ok() && !batch.Commit()) Debug::Log("Free coins: the reward was not stored");
    }
    // Set before the fill starts, so the player cannot close the popup while the bonus is still to
    // be shown.
    if (fifth) bonusPending_ = true;
    Image* bar = LoadImg.get();
    auto done = [this, fifth, booster] {
        if (!fifth) return;
        if (BaseScreen* screen = ParentScreen.get())
            screen->OpenPopup<RewardPopup>("Popups/RewardPopup",
                                           [booster](RewardPopup& p) { p.Given = booster; });
        // The base version is called directly, because this class's Close refuses while
        // bonusPending_ is set.
        Popup::Close();
    };
    if (bar) {
        UiTweens::FillAmount(*bar, static_cast<float>(n) / kSteps, kFillTime).OnComplete(done);
    } else {
        // Without a bar there is no tween to wait for, so the bonus step runs at once.
        done();
    }
}

void FreeCoinsPopup::Close() {
    if (bonusPending_ || isClosing()) return;
    Send("a_main_freecoins_close");
    Popup::Close();
}

}  // namespace qy
