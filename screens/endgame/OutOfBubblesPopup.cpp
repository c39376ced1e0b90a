/*
 * Lets the player go on after running out of bubbles, or give up. SetInfo must run first, as it
 * supplies the level controller, the price and the choice of buttons. The paid, video and free
 * routes all end in ContinueWith, while quitting hands over to the lose popup.
 */
#include "screens/endgame/OutOfBubblesPopup.hpp"

#include "economy/CoinsSystem.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/endgame/LevelController.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/VideoAdEnum.hpp"

namespace qy {

namespace {

void Report(std::string_view event) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

const GameConfiguration& Config() {
    return CoinsSystem::Shared().GameConfig();
}

}  // namespace

void OutOfBubblesPopup::Start() {
    Popup::Start();
    if (ADManager* ads = ADManager::Instance())
        rewardListener_ = ads->AddRewardVideoComplete(
            *this, [this](int entryPoint) { OnRewardVideoComplete(entryPoint); });
}

void OutOfBubblesPopup::OnDestroy() {
    if (ADManager* ads = ADManager::Instance(); ads && rewardListener_)
        ads->RemoveRewardVideoComplete(rewardListener_);
    rewardListener_ = 0;
}

void OutOfBubblesPopup::SetInfo(LevelController* screen, int cost, bool ShowAdsButton) {
    gameScreen_ = screen;
    if (numBubblesText) numBubblesText->SetText("+ " + std::to_string(Config().NumExtraBubbles));
    if (numAdsBubbleText)
        numAdsBubbleText->SetText("+ " + std::to_string(Config().NumAdsExtraBubbles));
    if (questionText) questionText->SetText("Add more bubbles to continue?");
    Cost = cost;
    if (CostTxt) CostTxt->SetText(std::to_string(cost));
    const int level = screen ? screen->CurrentLevel() : 0;
    // A first offer on level 10 shows the new buttons; on level 16 it shows the old ones with the
    // video button. A later offer shows the old ones without it, whatever the level.
    const bool newButtons = ShowAdsButton && level <= kFreeContinueLastLevel;
    if (NewBtns) NewBtns->SetActive(newButtons);
    if (OldBtns) OldBtns->SetActive(!newButtons);
    if (AdsBtn && !newButtons) AdsBtn->SetActive(ShowAdsButton);
}

void OutOfBubblesPopup::OnBuyButtonPressed() {
    if (isClosing()) return;
    Report("a_gq_fail_playon_" + std::to_string(Cost));
    CoinsSystem& coins = CoinsSystem::Shared();
    // The press is reported even when the coins fall short; the popup then stays open for another
    // choice.
    if (coins.Balance() < Cost) return;
    coins.SpendCoins(Cost);
    ContinueWith(Config().NumExtraBubbles);
}

void OutOfBubblesPopup::OnWatchAdsButtonPressed() {
    if (isClosing()) return;
    Report("a_gq_fail_adplayon_watch");
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(static_cast<int>(VideoAdEnum::OutOfBubblesPopup));
}

void OutOfBubblesPopup::OnRewardVideoComplete(int entryPoint) {
    // Reacts to this popup's own video alone, and not once it is closing, so one offer cannot
    // continue the game twice.
    if (entryPoint != static_cast<int>(VideoAdEnum::OutOfBubblesPopup) || isClosing()) return;
    Report("a_gq_fail_adplayon");
    ContinueWith(Config().NumAdsExtraBubbles);
}

void OutOfBubblesPopup::FreeBtn() {
    if (isClosing()) return;
    Report("a_gq_fail_freeplayon");
    // Gives the same number of bubbles as the video does.
    ContinueWith(Config().NumAdsExtraBubbles);
}

void OutOfBubblesPopup::OnQuitButtonPressed() {
    if (isClosing()) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent("a_gq_fail", gameScreen_ ? gameScreen_->CurrentLevel() : 0);
    // Closes before asking for the lose popup, so the offer is already on its way out when that
    // one is requested.
    Close();
    if (gameScreen_) gameScreen_->OpenLosePopup();
}

void OutOfBubblesPopup::ContinueWith(int bubbles) {
    // Closing first makes the isClosing checks reject further presses while play resumes.
    Close();
    if (gameScreen_) gameScreen_->ContinueGame(bubbles);
}

}  // namespace qy
