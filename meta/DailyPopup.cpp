#include "meta/DailyPopup.hpp"

#include <string>

#include "audio/SoundPlayer.hpp"
#include "economy/BoosterStock.hpp"
#include "economy/CoinsSystem.hpp"
#include "meta/CalendarDate.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PrefsBatch.hpp"
#include "screens/AnimatedButton.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

void Send(std::string_view event, int day) {
    if (AnalyticsManager* a = AnalyticsManager::Instance())
        a->SendEvent(event, "Day" + std::to_string(day));
}

CalendarDate StoredClaimDate() {
    return CalendarDate::Read(PrefKeys::LastClaimYear, PrefKeys::LastClaimMonth,
                              PrefKeys::LastClaimDay, "Daily gift");
}

}  // namespace

const DailyPopup::Gift* DailyPopup::GiftOf(int day) {
    if (day < 1 || day > kDays) return nullptr;
    return &kGifts[static_cast<size_t>(day - 1)];
}

bool DailyPopup::IsDueToday() {
    return CalendarDate::Today().IsLaterThan(StoredClaimDate());
}

int DailyPopup::NextDay(int last) {
    return last >= 1 && last < kDays ? last + 1 : 1;
}

void DailyPopup::Awake() {
    Popup::Awake();
    constexpr IntPref key = PrefKeys::LastClaimIndex;
    LastClaimIndex = PlayerPrefs::GetInt(key.Name, key.Default);
    HaveGet = false;
    takenBefore_ = !IsDueToday();
    // Opened from the map's button after today's claim: the day taken today stays on show,
    // taken, and there is nothing more to claim.
    TodayClaimIndex =
        takenBefore_ && GiftOf(LastClaimIndex) ? LastClaimIndex : NextDay(LastClaimIndex);
    if (takenBefore_) HaveGet = true;
    Send("a_main_daily_show", TodayClaimIndex);
}

void DailyPopup::Start() {
    Popup::Start();
    if (!takenBefore_) return;
    if (AnimatedButton* b = claimButton.get()) b->Interactable = false;
    if (Text* t = claimLabel.get()) t->SetText("Come back tomorrow");
}

void DailyPopup::Claim() {
    if (HaveGet) return;
    HaveGet = true;
    // Another copy of the calendar (opened by the map's button while this one was loading)
    // may have taken today's gift meanwhile.
    if (!IsDueToday()) return;
    const Gift* gift = GiftOf(TodayClaimIndex);
    if (!gift) Debug::Log("UnknownDay");

    // The gift, the day taken and the date are one change: a kill half way must neither lose
    // the gift nor let it be claimed again.
    PrefsBatch batch;
    if (gift) {
        CoinsSystem::Shared().BuyCoins(gift->coins);
        if (gift->rainbow)
            BoosterStock::Add(PurchasableBoosterBubbleType::RainbowBubble, gift->rainbow);
        if (gift->horizontal)
            BoosterStock::Add(PurchasableBoosterBubbleType::HorizontalBomb, gift->horizontal);
        if (gift->circle) BoosterStock::Add(PurchasableBoosterBubbleType::CircleBomb, gift->circle);
    }
    PlayerPrefs::SetInt(PrefKeys::LastClaimIndex.Name, TodayClaimIndex);
    CalendarDate::Today().Write(PrefKeys::LastClaimYear, PrefKeys::LastClaimMonth,
                                PrefKeys::LastClaimDay);
    if (batch.ok() && !batch.Commit()) Debug::Log("Daily gift: the claim could not be stored");

    MessageCenter::SendMessage("ClaimDay" + std::to_string(TodayClaimIndex));
    Send("a_main_daily_getgift", TodayClaimIndex);
    if (AnimatedButton* b = claimButton.get()) b->Interactable = false;
    StartCoroutine(CloseSoon());
    SoundPlayer::PlaySoundFx("CoinsPopButton");
}

Routine DailyPopup::CloseSoon() {
    co_await WaitForSeconds{kCloseWait};
    Close();
}

}  // namespace qy
