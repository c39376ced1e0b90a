/*
 * Turns a wheel segment's code into a prize, shows its picture and text, and pays it out on start.
 * RewardString must therefore be set before Start runs. An unknown code hides the pictures, clears
 * the text and pays nothing.
 */
#include "meta/SpinRewardPopup.hpp"

#include <array>

#include "audio/SoundPlayer.hpp"
#include "economy/BoosterStock.hpp"
#include "economy/CoinsSystem.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

// Entries follow the segment codes: code "3" is entry 2, 25 coins. Changing the number of entries
// also means changing the upper limit in PrizeOf.
constexpr std::array<SpinRewardPopup::Prize, 8> kPrizes{{
    {100, 0, "X100"},
    {0, static_cast<int>(PurchasableBoosterBubbleType::CircleBomb), "X1"},
    {25, 0, "X25"},
    {0, static_cast<int>(PurchasableBoosterBubbleType::HorizontalBomb), "X1"},
    {50, 0, "X50"},
    {0, static_cast<int>(PurchasableBoosterBubbleType::RainbowBubble), "X1"},
    {10, 0, "X10"},
    {75, 0, "X75"},
}};

}  // namespace

const SpinRewardPopup::Prize* SpinRewardPopup::PrizeOf(const std::string& code) {
    // The size check comes first, so code[0] is a real character and "10" is not taken for "1".
    if (code.size() != 1 || code[0] < '1' || code[0] > '8') return nullptr;
    return &kPrizes[static_cast<size_t>(code[0] - '1')];
}

void SpinRewardPopup::Start() {
    Popup::Start();
    const Prize* prize = PrizeOf(RewardString);
    index = prize ? RewardString[0] - '1' : -1;
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i)
        if (GameObject* o = rewards[static_cast<size_t>(i)].get()) o->SetActive(i == index);
    if (!prize) {
        Debug::Log("Lucky wheel: no prize for the segment \"" + RewardString + "\"");
        if (Text* t = numText.get()) t->SetText("");
        return;
    }
    if (prize->coins > 0) CoinsSystem::Shared().BuyCoins(prize->coins);
    if (prize->booster > 0)
        BoosterStock::Add(static_cast<PurchasableBoosterBubbleType>(prize->booster), 1);
    if (Text* t = numText.get()) t->SetText(prize->text);
    SoundPlayer::PlaySoundFx("reward");
}

}  // namespace qy
