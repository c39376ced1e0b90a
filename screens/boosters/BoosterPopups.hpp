#pragma once

#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

class InGameBoosterButton;
class LevelController;

// The pack of an empty booster on sale for coins. Buying fills the stock; the player taps
// the booster again to use it.
class BuyBoostersPopup : public Popup {
  public:
    std::vector<std::string> boosterSprites;
    Ref<Image> boosterImage;
    Ref<Text> boosterNameText, boosterAmountText, boosterDescriptionText, boosterPriceText;
    PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::SuperAim;

    void Start() override;
    void Close() override;
    void Initialize(PurchasableBoosterBubbleType bubbleType, InGameBoosterButton& button);
    void OnBuyButtonPressed();
    static int GetBoosterCost(PurchasableBoosterBubbleType type);
    static int GetBoosterAmount(PurchasableBoosterBubbleType type);

  private:
    LevelController* controller() const;
    Ref<InGameBoosterButton> boosterButton;
};

// The guide popup of a booster's unlock level (4, 6, 8) or of the swap (3).
class PropGuidePopup : public Popup {
  public:
    // Two pictures per guide: rainbow, horizontal bomb, circle bomb, swap.
    std::vector<std::string> sprites;
    Ref<Image> left, right;
    Ref<Text> Introduce;
    Ref<GameObject> OkBtn;

    void Start() override;
    // The OK button: play starts.
    void OnButtonPressed();
    // The highlighted swap button on level 3: the bubbles swap, then play starts.
    void OnButtonPressed1();

  private:
    void HookSwapPanel();
    void CloseThis();
    LevelController* controller() const;
};

}  // namespace qy
