/*
 * Keeps booster counts in the preference store and sells or gives boosters by changing them. Get
 * and Set hold a count to 0 or more on both the read and the write, and Add is built on the two.
 * BuyPack and GiveOnce put Add inside a PrefsBatch next to a second write, the coins or the gift
 * flag, so neither is kept without the other. The price, size and text lookups are plain switches
 * whose default case serves the circle bomb.
 */
#include "economy/BoosterStock.hpp"

#include <algorithm>
#include <limits>

#include "economy/CoinsSystem.hpp"
#include "economy/StoredCount.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PrefsBatch.hpp"

namespace qy {

namespace {

// The id becomes part of the stored key, so renumbering the enum would point existing stocks at
// other boosters.
int Id(PurchasableBoosterBubbleType type) {
    return static_cast<int>(type);
}

}  // namespace

int BoosterStock::Get(PurchasableBoosterBubbleType type) {
    return std::max(ReadStoredCount(PrefKeys::NumBoosters(Id(type)), 0), 0);
}

void BoosterStock::Set(PurchasableBoosterBubbleType type, int amount) {
    PlayerPrefs::SetInt(PrefKeys::NumBoosters(Id(type)), std::max(amount, 0));
}

int BoosterStock::Add(PurchasableBoosterBubbleType type, int amount) {
    // The sum is made in long long and clamped before the cast, so a large gain stops at the int
    // maximum instead of overflowing. A stock of 2 with amount -5 gives -3, stored and returned as
    // 0.
    long long sum = static_cast<long long>(Get(type)) + amount;
    int stock = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    Set(type, stock);
    return stock;
}

int BoosterStock::PackPrice(const GameConfiguration& config, PurchasableBoosterBubbleType type) {
    switch (type) {
        case PurchasableBoosterBubbleType::SuperAim:
            return config.SuperAimBoosterPrice;
        case PurchasableBoosterBubbleType::RainbowBubble:
            return config.RainbowBubbleBoosterPrice;
        case PurchasableBoosterBubbleType::HorizontalBomb:
            return config.HorizontalBombBoosterPrice;
        default:
            return config.CircleBombBoosterPrice;
    }
}

int BoosterStock::PackSize(const GameConfiguration& config, PurchasableBoosterBubbleType type) {
    switch (type) {
        case PurchasableBoosterBubbleType::SuperAim:
            return config.SuperAimBoosterAmount;
        case PurchasableBoosterBubbleType::RainbowBubble:
            return config.RainbowBubbleBoosterAmount;
        case PurchasableBoosterBubbleType::HorizontalBomb:
            return config.HorizontalBombBoosterAmount;
        default:
            return config.CircleBombBoosterAmount;
    }
}

std::string_view BoosterStock::Name(PurchasableBoosterBubbleType type) {
    switch (type) {
        case PurchasableBoosterBubbleType::SuperAim:
            return "Super aim";
        case PurchasableBoosterBubbleType::RainbowBubble:
            return "Rainbow bubble";
        case PurchasableBoosterBubbleType::HorizontalBomb:
            return "Horizontal bomb";
        default:
            return "Circle bomb";
    }
}

std::string_view BoosterStock::Description(PurchasableBoosterBubbleType type) {
    switch (type) {
        case PurchasableBoosterBubbleType::SuperAim:
            return "Lengthens your shooting line";
        case PurchasableBoosterBubbleType::RainbowBubble:
            return "Matches with any bubble";
        case PurchasableBoosterBubbleType::HorizontalBomb:
            return "Destroys the entire row touched";
        default:
            return "Destroys the circle around the touched row";
    }
}

BoosterStock::Purchase BoosterStock::BuyPack(PurchasableBoosterBubbleType type, CoinsSystem& coins,
                                             int& newStock) {
    const int stock = Get(type);
    // Set before the first return, so each refusal below hands back the current stock.
    newStock = stock;
    const int cost = PackPrice(coins.GameConfig(), type);
    // Creates the opening balance before the batch starts, so that write is not part of the sale.
    coins.EnsureCreated();
    // A balance equal to the cost is enough and leaves 0.
    if (cost > coins.Balance()) return Purchase::TooFewCoins;

    PrefsBatch batch;
    if (!batch.ok()) {
        Debug::Log("Boosters: the pack was not sold, the store cannot take it as one change");
        return Purchase::NotStored;
    }
    // Both writes come after the ok() check and before Commit; outside that span, a failed store
    // could take coins without adding boosters.
    coins.SpendCoins(cost);
    const int bought = Add(type, PackSize(coins.GameConfig(), type));
    if (!batch.Commit()) {
        Debug::Log("Boosters: the pack was not stored; no coins were spent");
        return Purchase::NotStored;
    }
    newStock = bought;
    return Purchase::Bought;
}

bool BoosterStock::GiveOnce(const IntPref& flag, PurchasableBoosterBubbleType type) {
    // A value other than 0 counts as given, so a repeat call leaves the stock alone.
    if (PlayerPrefs::GetInt(flag.Name, flag.Default) != 0) return false;
    PrefsBatch batch;
    if (!batch.ok()) return false;
    PlayerPrefs::SetInt(flag.Name, 1);
    Add(type, 1);
    return batch.Commit();
}

}  // namespace qy
