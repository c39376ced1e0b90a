/*
 * Start dresses the tile from the day the popup worked out in its Awake, then leaves it listening
 * for its own day's claim message, so the tick can appear later.
 */
#include "meta/DailyDays.hpp"

#include "meta/DailyPopup.hpp"
#include "services/MessageCenter.hpp"

namespace qy {
namespace {

void Show(Ref<GameObject>& obj, bool on) {
    if (GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

void DailyDays::Start() {
    DailyPopup* popup = dailyPopup.get();
    // With no popup, day 1 counts as today.
    const int today = popup ? popup->TodayClaimIndex : 1;
    IsActive = Day == today;
    // Opened again on a day already claimed, today's tile shows as taken.
    Show(todaymask, IsActive && popup && popup->takenBefore());
    Show(otherbg, !IsActive);
    Show(todaybg, IsActive);
    Show(otherdaymask, !IsActive && Day < today);
    if (Text* t = Title.get()) t->SetText(IsActive ? "Today" : "Day" + std::to_string(Day));
    message_ = "ClaimDay" + std::to_string(Day);
    MessageCenter::AddMsgListener(message_, this, &DailyDays::OnClaimed);
}

void DailyDays::OnDestroy() {
    // An empty name means Start never ran, so no listener was added.
    if (!message_.empty()) MessageCenter::RemoveMsgListener(message_, this, &DailyDays::OnClaimed);
}

void DailyDays::OnClaimed() {
    Show(todaymask, true);
}

}  // namespace qy
