#pragma once

#include <string_view>

#include "level/board/BubbleTypes.hpp"
#include "level/content/GameConfiguration.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

class CoinsSystem;

// The stock of the four in-game boosters ("num_boosters_<id>"), never below 0, and the packs
// they are sold in. There is no booster service: whoever grants or uses a booster changes the
// stored count through these helpers.
class BoosterStock {
  public:
    static constexpr int kKinds = 4;

    static int Get(PurchasableBoosterBubbleType type);
    static void Set(PurchasableBoosterBubbleType type, int amount);
    // Adds (or, with a negative amount, takes) and returns the new stock.
    static int Add(PurchasableBoosterBubbleType type, int amount);

    // The pack on sale: its price and size from the tuning record. An id outside 0..3 gets the
    // circle bomb's pack.
    static int PackPrice(const GameConfiguration& config, PurchasableBoosterBubbleType type);
    static int PackSize(const GameConfiguration& config, PurchasableBoosterBubbleType type);
    static std::string_view Name(PurchasableBoosterBubbleType type);
    static std::string_view Description(PurchasableBoosterBubbleType type);

    enum class Purchase { Bought, TooFewCoins, NotStored };
    // Sells one pack for coins: the coins and the stock change together or not at all.
    // newStock is the stock after the purchase (unchanged when nothing was bought).
    static Purchase BuyPack(PurchasableBoosterBubbleType type, CoinsSystem& coins, int& newStock);

    // A one-time gift: when flag is still 0, sets it to 1 and adds one booster, together.
    // False when the gift had been given already (or could not be stored).
    static bool GiveOnce(const IntPref& flag, PurchasableBoosterBubbleType type);
};

}  // namespace qy
