/*
 * Connects the level controller to two popups: one sells a booster pack for coins, the other
 * explains a booster or the bubble swap on certain levels. Both find the controller through their
 * parent screen and cope with there being none. The sales popup opens and closes the level's top
 * canvas along with itself, and writes the new stock back to the button it was opened for. The
 * guide starts play when it is dismissed, on level 3 by way of the swap button instead of OK.
 */
#include "screens/boosters/BoosterPopups.hpp"

#include "audio/SoundPlayer.hpp"
#include "economy/BoosterStock.hpp"
#include "economy/CoinsSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/endgame/LevelController.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

namespace {

LevelController* ControllerOf(const Popup& popup) {
    BaseScreen* screen = popup.ParentScreen.get();
    return screen ? FindLevelController(&screen->gameObject()) : nullptr;
}

}  // namespace

// The level controller's booster popups, on its own screen.
void LevelController::OpenBuyBoostersPopup(PurchasableBoosterBubbleType type,
                                           InGameBoosterButton& button) {
    // The cast looks for a screen in the same object as the controller; if there is none, no popup
    // opens.
    auto* screen = dynamic_cast<BaseScreen*>(this);
    if (!screen) return;
    // Held as a Ref because the button may be gone by the time the popup is set up; the popup then
    // stays uninitialized.
    Ref<InGameBoosterButton> target(&button);
    screen->OpenPopup<BuyBoostersPopup>("Popups/BuyBoostersPopup",
                                        [type, target](BuyBoostersPopup& popup) {
                                            if (InGameBoosterButton* b = target.get())
                                                popup.Initialize(type, *b);
                                        });
}

void LevelController::OpenPropsGuidePopup() {
    if (auto* screen = dynamic_cast<BaseScreen*>(this))
        screen->OpenPopup<PropGuidePopup>("Popups/PropsGuidePopup");
}

LevelController* BuyBoostersPopup::controller() const {
    return ControllerOf(*this);
}

void BuyBoostersPopup::Start() {
    Popup::Start();
    // The row of boosters sits on the top canvas; it comes up with the offer.
    if (LevelController* level = controller()) level->OpenTopCanvas();
}

void BuyBoostersPopup::Close() {
    if (isClosing()) return;
    // The top canvas goes before the popup itself, and the check above keeps a repeated call from
    // closing it again.
    if (LevelController* level = controller()) level->CloseTopCanvas();
    Popup::Close();
}

int BuyBoostersPopup::GetBoosterCost(PurchasableBoosterBubbleType type) {
    return BoosterStock::PackPrice(CoinsSystem::Shared().GameConfig(), type);
}

int BuyBoostersPopup::GetBoosterAmount(PurchasableBoosterBubbleType type) {
    return BoosterStock::PackSize(CoinsSystem::Shared().GameConfig(), type);
}

void BuyBoostersPopup::Initialize(PurchasableBoosterBubbleType bubbleType,
                                  InGameBoosterButton& button) {
    boosterBubbleType = bubbleType;
    boosterButton = &button;
    const int id = static_cast<int>(bubbleType);
    // The enum value is the index into boosterSprites. A value without a sprite keeps the
    // template's picture: with four sprites, 0 to 3 are accepted.
    if (boosterImage && id >= 0 && id < static_cast<int>(boosterSprites.size())) {
        // The template gives the picture its size: the sprites' own size is the booster
        // row's, too small to read in the middle of a popup.
        boosterImage->SetSprite(boosterSprites[id]);
    }
    if (boosterNameText) boosterNameText->SetText(std::string(BoosterStock::Name(bubbleType)));
    if (boosterDescriptionText)
        boosterDescriptionText->SetText(std::string(BoosterStock::Description(bubbleType)));
    if (boosterAmountText)
        boosterAmountText->SetText("x" + std::to_string(GetBoosterAmount(bubbleType)));
    if (boosterPriceText) boosterPriceText->SetText(std::to_string(GetBoosterCost(bubbleType)));
}

void BuyBoostersPopup::OnBuyButtonPressed() {
    if (isClosing()) return;
    // Closing before the purchase means a second tap stops at the isClosing check and cannot buy
    // another pack. The popup therefore closes even when the purchase fails.
    Close();
    if (!controller()) return;
    int stock = 0;
    // BuyPack reports the new count through stock; it is used only after a result of Bought.
    if (BoosterStock::BuyPack(boosterBubbleType, CoinsSystem::Shared(), stock) !=
        BoosterStock::Purchase::Bought)
        return;
    SoundPlayer::PlaySoundFx("CoinsPopButton");
    if (InGameBoosterButton* button = boosterButton.get()) button->UpdateAmount(stock);
}

LevelController* PropGuidePopup::controller() const {
    return ControllerOf(*this);
}

void PropGuidePopup::Start() {
    Popup::Start();
    LevelController* level = controller();
    // Without a controller the number is 0, which matches no guide, so the template's content
    // stays.
    const int number = level ? level->CurrentLevel() : 0;
    struct Guide {
        int level;
        int firstPicture;
        const char* text;
    };
    // The right picture is the one after firstPicture: level 6 shows sprites 2 and 3.
    const Guide guides[] = {{3, 6, "Tap the SwitchButton to switch bubbles !"},
                            {4, 0, "Rainbow Bubbles can be matched with any color !"},
                            {6, 2, "HorizontalBomb bubbles remove a row of bubbles !"},
                            {8, 4, "CircleBomb removes everything in a radius of 1 !"}};
    for (const Guide& g : guides) {
        if (g.level != number) continue;
        if (left && g.firstPicture < static_cast<int>(sprites.size()))
            left->SetSprite(sprites[g.firstPicture]);
        if (right && g.firstPicture + 1 < static_cast<int>(sprites.size()))
            right->SetSprite(sprites[g.firstPicture + 1]);
        if (Introduce) Introduce->SetText(g.text);
        // On level 3 the player has to tap the swap button, so OK is hidden until HookSwapPanel
        // finds that button or gives up.
        if (g.level == 3) {
            if (OkBtn) OkBtn->SetActive(false);
            Invoke("HookSwapPanel", 0.5f, [this] { HookSwapPanel(); });
        }
    }
}

void PropGuidePopup::HookSwapPanel() {
    if (GameObject* panel = GameObject::Find("Panel")) GameObject::Destroy(panel);
    GameObject* swap = GameObject::Find("changepanel");
    // The button is expected on the first child of changepanel, so the order of its children
    // matters. A missing panel, child or component all end in a null button.
    auto* button =
        swap && swap->transform().childCount() > 0
            ? swap->transform().children().front()->gameObject().GetComponent<AnimatedButton>()
            : nullptr;
    // Without the swap panel to tap the guide would hold the level for ever: its own OK
    // button comes back instead.
    if (!button) {
        if (OkBtn) OkBtn->SetActive(true);
        return;
    }
    // The button belongs to another object and may be tapped after this guide is gone; the Ref
    // turns that tap into nothing.
    Ref<PropGuidePopup> self(this);
    button->onClick.AddListener([self] {
        if (PropGuidePopup* guide = self.get()) guide->OnButtonPressed1();
    });
}

void PropGuidePopup::OnButtonPressed() {
    if (isClosing()) return;
    if (LevelController* level = controller()) level->StartGame();
    Close();
}

void PropGuidePopup::OnButtonPressed1() {
    if (isClosing()) return;
    MessageCenter::SendMessage("SpecialChange");
    Invoke("CloseThis", 0.2f, [this] { CloseThis(); });
}

// Ends on the same path as OK, whose isClosing check stops a repeated call from starting play
// twice.
void PropGuidePopup::CloseThis() {
    if (GameObject* swap = GameObject::Find("changepanel")) swap->SetActive(false);
    OnButtonPressed();
}

}  // namespace qy
