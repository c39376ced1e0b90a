#pragma once

#include <string>
#include <vector>

#include "level/board/BubbleTypes.hpp"
#include "level/content/GameConfiguration.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

class BoosterScreen;
struct LevelInfo;

// One booster in the row under the board: a tap applies it from the stock, or opens the pack
// on sale when the stock is empty. On the level that introduces it, it is free and unlimited.
class InGameBoosterButton : public Component {
  public:
    PurchasableBoosterBubbleType boosterBubbleType = PurchasableBoosterBubbleType::SuperAim;
    Ref<Image> normalBackgroundImage, lockedBackgroundImage, boosterImage, moreImage, amountImage;
    Ref<Text> amountText;
    bool isAvailable = false;
    // False while a shot bubble flies.
    bool CanUseBooster = true;
    // The free use on the unlock level has been reported once.
    bool HaveUsedbooster = false;

    // The level that introduces a booster, where it is free: 0 for none (super aim).
    static int UnlockLevel(PurchasableBoosterBubbleType type);
    // The event reported when a booster from the stock is used; empty for super aim.
    static std::string_view UseEvent(PurchasableBoosterBubbleType type);

    void Start() override;
    void Initialize(BoosterScreen* screen, std::string sprite, int amount, bool available);
    void OnButtonPressed();
    void UpdateAmount(int newAmount);

  private:
    void OnChangeCanUseBooster(const class ParamData& data);
    void OnRestartFreeBtn();
    void ShowStock(bool inStock);
    BoosterScreen* screen() const;

    BoosterScreen* screen_ = nullptr;
};

// The row of the four booster buttons.
class InGameBoostersWidget : public Component {
  public:
    // Pictures and buttons by booster id.
    std::vector<std::string> boosterSprites;
    std::vector<Ref<InGameBoosterButton>> buttons;

    void Initialize(const GameConfiguration& config, const LevelInfo& info);
    // Reads the stock again into the four buttons.
    void FlushButtons();

  private:
    bool available_[4] = {};
};

}  // namespace qy
