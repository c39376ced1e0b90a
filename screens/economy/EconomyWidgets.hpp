#pragma once

#include <string>

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/Popup.hpp"

namespace qy {

class CheckForFreeLives;

// The lives counter of a screen: the number of lives, the countdown to the next one ("Full"
// when there is none) and a button that offers a refill while lives are short.
class BuyLivesWidget : public Component {
  public:
    std::string enabledLifeSprite = "heart";
    std::string disabledLifeSprite = "heart_empty";
    std::string enabledButtonSprite = "button_green";
    std::string disabledButtonSprite = "button_gray";
    Ref<Image> lifeImage, buttonImage;
    Ref<Text> numLivesText, timeToNextLifeText;

    void Start() override;
    void OnDestroy() override;
    void OnButtonPressed();

  private:
    void OnCountdownUpdated(long long secondsLeft, int lives);
    void OnCountdownFinished(int lives);
    void ShowLives(int lives);

    Ref<CheckForFreeLives> freeLivesChecker;
    int subscription_ = 0;
};

// The coin counter: the balance with thousands separators, updated on every change.
class BuyCoinsWidget : public Component {
  public:
    Ref<Text> numCoinsText;

    void Start() override;
    void OnDestroy() override;

  private:
    void Show(int balance);
    int subscription_ = 0;
};

// The refill offer: every life back for LivesRefillCost coins.
class BuyLivesPopup : public Popup {
  public:
    Ref<Text> refillCostText;
    Ref<AnimatedButton> refillButton;
    Ref<Image> refillButtonImage;
    std::string refillButtonDisabledSprite = "button_gray";
    Ref<ParticleSystem> livesParticles;

    void Start() override;
    void OnRefillButtonPressed();

  private:
    void DisableRefill();
};

// The balance as the counters show it: 12345 reads "12,345".
std::string FormatCoins(int balance);

}  // namespace qy
