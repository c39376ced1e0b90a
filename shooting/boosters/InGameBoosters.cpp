/*
 * Runs the row of booster buttons: what each one shows, and what a press does. The widget stores
 * which boosters the level allows, then hands each button its screen, picture, amount and
 * availability. A press passes the lock checks first, then takes the free path on the booster's
 * unlock level, or else the stock path, which ends in a purchase popup or a use that lowers
 * BoosterStock. Messages switch CanUseBooster on and off in between.
 */
#include "shooting/boosters/InGameBoosters.hpp"

#include "economy/BoosterStock.hpp"
#include "level/board/GameplayConstants.hpp"
#include "level/board/LevelInfo.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/ParamData.hpp"
#include "shooting/boosters/BoosterScreen.hpp"

namespace qy {

using Type = PurchasableBoosterBubbleType;

int InGameBoosterButton::UnlockLevel(Type type) {
    switch (type) {
        case Type::RainbowBubble:
            return GameplayConstants::Player_Rainbow;
        case Type::HorizontalBomb:
            return GameplayConstants::Player_HorizontalBomb;
        case Type::CircleBomb:
            return GameplayConstants::Player_CircleBomb;
        default:
            // Zero means no free level; OnButtonPressed tests for it before comparing with the
            // current level.
            return 0;
    }
}

std::string_view InGameBoosterButton::UseEvent(Type type) {
    switch (type) {
        case Type::RainbowBubble:
            return "a_gq_dj_B";
        case Type::HorizontalBomb:
            return "a_gq_dj_C";
        case Type::CircleBomb:
            return "a_gq_dj_D";
        default:
            return {};
    }
}

// Falls back to a search by object name when Initialize has not supplied a screen.
BoosterScreen* InGameBoosterButton::screen() const {
    return screen_ ? screen_ : FindBoosterScreen();
}

void InGameBoosterButton::Start() {
    CanUseBooster = true;
    HaveUsedbooster = false;
    MessageCenter::AddMsgListener("RestartFreeBtn", this, &InGameBoosterButton::OnRestartFreeBtn);
    MessageCenter::AddMsgListener("ChangeCanUseBooster", this,
                                  &InGameBoosterButton::OnChangeCanUseBooster);
}

void InGameBoosterButton::OnRestartFreeBtn() {
    CanUseBooster = true;
}

void InGameBoosterButton::OnChangeCanUseBooster(const ParamData& data) {
    // A message without a bool leaves the flag as it was.
    if (const bool* canUse = data.Get<bool>()) CanUseBooster = *canUse;
}

// The count and the "more" picture exclude each other, so they are switched together here.
void InGameBoosterButton::ShowStock(bool inStock) {
    if (amountImage) amountImage->gameObject().SetActive(inStock);
    if (amountText) amountText->gameObject().SetActive(inStock);
    if (moreImage) moreImage->gameObject().SetActive(!inStock);
}

void InGameBoosterButton::Initialize(BoosterScreen* screen, std::string sprite, int amount,
                                     bool available) {
    screen_ = screen;
    isAvailable = available;
    if (normalBackgroundImage) normalBackgroundImage->gameObject().SetActive(available);
    if (lockedBackgroundImage) lockedBackgroundImage->gameObject().SetActive(!available);
    if (boosterImage) {
        boosterImage->gameObject().SetActive(available);
        // An empty name keeps the picture that is already set.
        if (!sprite.empty()) boosterImage->SetSprite(std::move(sprite));
    }
    // A locked booster shows neither a count nor the "more" picture, so ShowStock, which turns one
    // of them on, is not used here.
    if (!available) {
        if (moreImage) moreImage->gameObject().SetActive(false);
        if (amountImage) amountImage->gameObject().SetActive(false);
        if (amountText) amountText->gameObject().SetActive(false);
        return;
    }
    if (amount >= 1) {
        if (amountText) amountText->SetText(std::to_string(BoosterStock::Get(boosterBubbleType)));
        ShowStock(true);
    } else {
        ShowStock(false);
    }
}

void InGameBoosterButton::OnButtonPressed() {
    BoosterScreen* level = screen();
    if (!level || level->IsInputLocked() || !CanUseBooster || !isAvailable ||
        level->IsPlayingEndGameSequence())
        return;
    // Super aim that is already on would otherwise take another one from the stock.
    if (boosterBubbleType == Type::SuperAim && level->IsSuperAimEnabled()) return;

    // On the level that introduces it the booster is free and unlimited.
    if (UnlockLevel(boosterBubbleType) != 0 &&
        level->CurrentLevel() == UnlockLevel(boosterBubbleType)) {
        // This path returns before the stock is read, so free uses neither lower it nor send the
        // analytics event.
        if (level->HasSpecialBubble()) return;
        level->ApplyBooster(boosterBubbleType);
        // The message goes out on the first free use only; DaojuMask answers it by closing its
        // guide and opening the popup.
        if (!HaveUsedbooster) {
            HaveUsedbooster = true;
            MessageCenter::SendMessage("ApplyBooster");
        }
        return;
    }

    int stock = BoosterStock::Get(boosterBubbleType);
    if (stock < 1) {
        ShowStock(false);
        level->OpenBuyBoostersPopup(boosterBubbleType, *this);
        return;
    }
    // Tested after the empty-stock case, so the purchase popup can open even while a special
    // bubble lies in the launcher.
    if (level->HasSpecialBubble()) return;
    if (std::string_view event = UseEvent(boosterBubbleType); !event.empty())
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
    ShowStock(true);
    level->ApplyBooster(boosterBubbleType);
    --stock;
    // With a stock of 1 the count drops to 0 here, the "more" picture replaces it, and 0 is what
    // gets stored.
    if (stock == 0) ShowStock(false);
    BoosterStock::Set(boosterBubbleType, stock);
    if (amountText) amountText->SetText(std::to_string(stock));
}

// Changes the display only; BoosterStock is neither read nor written.
void InGameBoosterButton::UpdateAmount(int newAmount) {
    if (newAmount >= 1) {
        ShowStock(true);
        if (amountText) amountText->SetText(std::to_string(newAmount));
    } else {
        ShowStock(false);
    }
}

void InGameBoostersWidget::Initialize(const GameConfiguration&, const LevelInfo& info) {
    // The slots follow the booster ids, and keeping them lets FlushButtons run again later without
    // the level info.
    available_[0] = info.IsSuperAimAvailable;
    available_[1] = info.IsRainbowBombAvailable;
    available_[2] = info.IsHorizontalBombAvailable;
    available_[3] = info.IsCircleBombAvailable;
    FlushButtons();
}

void InGameBoostersWidget::FlushButtons() {
    BoosterScreen* screen = FindBoosterScreen();
    // Stops at four or at the end of the list, whichever comes first: with three buttons only ids
    // 0 to 2 are set up.
    for (int id = 0; id < 4 && id < static_cast<int>(buttons.size()); ++id) {
        InGameBoosterButton* button = buttons[id].get();
        if (!button) continue;
        const auto type = static_cast<Type>(id);
        // A sprite list that is too short gives an empty name, which Initialize skips.
        std::string sprite = id < static_cast<int>(boosterSprites.size()) ? boosterSprites[id] : "";
        button->Initialize(screen, std::move(sprite), BoosterStock::Get(type), available_[id]);
    }
}

}  // namespace qy
