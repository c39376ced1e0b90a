/*
 * Keeps the lives and coin counters current and offers a lives refill for coins. Each widget draws
 * its value in Start and then redraws from a subscription, which OnDestroy gives back because the
 * callbacks capture the widget. The lives settings come from the free-lives checker if one is
 * found, else from the shared coins system. Pressing the lives button opens the refill popup,
 * which leaves the refill itself to the checker.
 */
#include "screens/economy/EconomyWidgets.hpp"

#include "economy/CheckForFreeLives.hpp"
#include "economy/CoinsSystem.hpp"
#include "economy/LivesSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "screens/BaseScreen.hpp"

namespace qy {

namespace {

const GameConfiguration& LivesConfig(const CheckForFreeLives* checker) {
    return checker ? checker->config() : CoinsSystem::Shared().GameConfig();
}

// The screen the widget stands on (its canvas's screen), else any screen of the scene.
BaseScreen* FindScreen(const Component& from) {
    // Starts at the widget's own object and climbs, so the nearest enclosing screen wins.
    for (const Transform* t = &from.transform(); t; t = t->parent())
        if (auto* screen = t->gameObject().GetComponent<BaseScreen>()) return screen;
    if (!Engine::HasCurrent()) return nullptr;
    // Objects being destroyed are passed over, so that a popup is not opened on a screen that is
    // going away.
    for (const auto& object : Engine::Current().objects())
        if (auto* screen = object->IsDestroying() ? nullptr : object->GetComponent<BaseScreen>())
            return screen;
    return nullptr;
}

bool IsBuyLivesPopupOpen(const BaseScreen& screen) {
    for (const auto& popup : screen.CurrentPopups)
        if (popup && popup->GetComponent<BuyLivesPopup>()) return true;
    return false;
}

}  // namespace

std::string FormatCoins(int balance) {
    // Widened before negating, because the magnitude of the lowest int does not fit in an int.
    std::string digits = std::to_string(balance < 0 ? -static_cast<long long>(balance)
                                                    : static_cast<long long>(balance));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to write are a multiple of three: 12345 gets one
        // at i = 2, with three left. The i > 0 test keeps 123 from becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return balance < 0 ? "-" + out : out;
}

void BuyLivesWidget::Start() {
    freeLivesChecker = CheckForFreeLives::Find();
    const GameConfiguration& config = LivesConfig(freeLivesChecker.get());
    ShowLives(LivesSystem::Lives(config));
    // Without a checker the lives are drawn once and not followed.
    if (CheckForFreeLives* checker = freeLivesChecker.get())
        subscription_ =
            checker->Subscribe([this](CheckForFreeLives::Seconds left,
                                      int lives) { OnCountdownUpdated(left.count(), lives); },
                               [this](int lives) { OnCountdownFinished(lives); });
}

void BuyLivesWidget::OnDestroy() {
    // The checker may have been destroyed first, and a zero subscription_ means nothing is held.
    if (CheckForFreeLives* checker = freeLivesChecker.get(); checker && subscription_)
        checker->Unsubscribe(subscription_);
    subscription_ = 0;
}

void BuyLivesWidget::ShowLives(int lives) {
    if (numLivesText) numLivesText->SetText(std::to_string(lives));
    if (lifeImage) lifeImage->SetSprite(lives == 0 ? disabledLifeSprite : enabledLifeSprite);
    // The heart turns on zero lives, the button on the maximum: with MaxLives 5, a count of 3
    // shows the enabled picture for both.
    const bool full = lives >= LivesConfig(freeLivesChecker.get()).MaxLives;
    if (buttonImage) buttonImage->SetSprite(full ? disabledButtonSprite : enabledButtonSprite);
}

void BuyLivesWidget::OnCountdownUpdated(long long secondsLeft, int lives) {
    if (timeToNextLifeText) timeToNextLifeText->SetText(LivesCountdownText(secondsLeft));
    ShowLives(lives);
}

void BuyLivesWidget::OnCountdownFinished(int lives) {
    if (timeToNextLifeText) timeToNextLifeText->SetText("Full");
    ShowLives(lives);
    // Forces the disabled picture once the countdown is over, whatever ShowLives chose from the
    // count.
    if (buttonImage) buttonImage->SetSprite(disabledButtonSprite);
}

void BuyLivesWidget::OnButtonPressed() {
    const GameConfiguration& config = LivesConfig(freeLivesChecker.get());
    // The disabled picture does not block presses, so the limit is checked again here.
    if (LivesSystem::Lives(config) >= config.MaxLives) return;
    BaseScreen* screen = FindScreen(*this);
    if (!screen || IsBuyLivesPopupOpen(*screen)) return;
    screen->OpenPopup<BuyLivesPopup>("Popups/BuyLivesPopup");
}

void BuyCoinsWidget::Start() {
    CoinsSystem& coins = CoinsSystem::Shared();
    Show(coins.Balance());
    subscription_ = coins.Subscribe([this](int balance) { Show(balance); });
}

void BuyCoinsWidget::OnDestroy() {
    if (subscription_) CoinsSystem::Shared().Unsubscribe(subscription_);
    subscription_ = 0;
}

void BuyCoinsWidget::Show(int balance) {
    if (numCoinsText) numCoinsText->SetText(FormatCoins(balance));
}

void BuyLivesPopup::Start() {
    Popup::Start();
    CheckForFreeLives* checker = CheckForFreeLives::Find();
    const GameConfiguration& config = LivesConfig(checker);
    if (LivesSystem::Lives(config) >= config.MaxLives) DisableRefill();
    if (refillCostText) refillCostText->SetText(std::to_string(config.LivesRefillCost));
}

void BuyLivesPopup::DisableRefill() {
    if (refillButtonImage) refillButtonImage->SetSprite(refillButtonDisabledSprite);
    if (refillButton) refillButton->Interactable = false;
}

void BuyLivesPopup::OnRefillButtonPressed() {
    CheckForFreeLives* checker = CheckForFreeLives::Find();
    const GameConfiguration& config = LivesConfig(checker);
    // Both checks come before any change: with 99 coins and a cost of 100 nothing happens. No
    // coins are taken in this method itself.
    if (CoinsSystem::Shared().Balance() < config.LivesRefillCost) return;
    if (!checker) return;
    checker->RefillLives();
    if (livesParticles) livesParticles->Play();
    DisableRefill();
}

}  // namespace qy
