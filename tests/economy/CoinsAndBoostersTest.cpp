/*
 * Checks the coin balance and the booster stock through the shared CoinsSystem and the static
 * BoosterStock calls, comparing what they return with what ends up in PlayerPrefs. The expected
 * numbers rest on the fixture's tuning record: 1000 starting coins, and 3 rainbow bubbles for 400
 * coins. Several tests write raw values into the store first, so the reading side has to cope with
 * missing, negative, huge and wrongly typed entries.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "economy/BoosterStock.hpp"
#include "economy/CoinsSystem.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/economy/EconomyFixture.hpp"

namespace qy {
namespace {

using Type = PurchasableBoosterBubbleType;

class CoinsAndBoostersTest : public test::EconomyFixture {
  protected:
    // The -1 default tells a missing key apart from a stored balance of zero.
    static int StoredCoins() { return PlayerPrefs::GetInt(PrefKeys::NumCoins.Name, -1); }
    CoinsSystem& coins = CoinsSystem::Shared();
};

TEST_F(CoinsAndBoostersTest, TheFirstChangeCreatesTheStartingBalance) {
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NumCoins.Name));
    coins.BuyCoins(25);
    EXPECT_EQ(StoredCoins(), 1025);
    // Deleting the key brings back the state before any change, so the spend also starts from 1000
    // and leaves 700.
    PlayerPrefs::DeleteKey(PrefKeys::NumCoins.Name);
    coins.SpendCoins(300);
    EXPECT_EQ(StoredCoins(), 700);
}

TEST_F(CoinsAndBoostersTest, TheBalanceNeverGoesBelowZeroNorWrapsRound) {
    struct Case {
        int stored;
        int gain;  // negative: spend
        int after;
    };
    // A negative stored balance counts as 0 before the gain is added: -40 plus 10 gives 10, not
    // -30. At the top end, INT_MAX - 5 plus 100 stops at INT_MAX.
    for (Case c :
         {Case{30, -50, 0}, Case{-40, 0, 0}, Case{-40, 10, 10}, Case{INT_MAX - 5, 100, INT_MAX}}) {
        PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, c.stored);
        if (c.gain < 0)
            coins.SpendCoins(-c.gain);
        else
            coins.BuyCoins(c.gain);
        EXPECT_EQ(StoredCoins(), c.after) << c.stored << " " << c.gain;
    }
}

TEST_F(CoinsAndBoostersTest, ACountThatIsNotANumberReadsAsItsDefaultWithALogLine) {
    PlayerPrefs::SetString(PrefKeys::NumCoins.Name, "1e9");
    EXPECT_EQ(coins.Balance(), 1000);
    EXPECT_TRUE(Debug::Contains("\"num_coins\" is not a whole number; using 1000"));
    // The stored type decides, not the value: even 3.0 is refused as a count and reads as 0.
    PlayerPrefs::SetFloat(PrefKeys::NumBoosters(2), 3.0f);
    EXPECT_EQ(BoosterStock::Get(Type::HorizontalBomb), 0);
    EXPECT_TRUE(Debug::Contains("\"num_boosters_2\" is not a whole number; using 0"));
}

TEST_F(CoinsAndBoostersTest, ListenersHearEveryChangeUntilTheyLeave) {
    std::vector<int> heard;
    int id = coins.Subscribe([&](int balance) { heard.push_back(balance); });
    coins.BuyCoins(100);
    // Spending more than is held still goes through and is reported as 0, so the listener hears
    // 1100 and then 0. The later 5 coins arrive after it has left.
    coins.SpendCoins(2000);
    coins.Unsubscribe(id);
    coins.BuyCoins(5);
    EXPECT_EQ(heard, (std::vector<int>{1100, 0}));
}

TEST_F(CoinsAndBoostersTest, APackIsSoldOnlyForEnoughCoinsAndChangesBothValues) {
    struct Case {
        int coins;
        int stock;
        BoosterStock::Purchase result;
        int coinsAfter;
        int stockAfter;
    };
    // One coin short leaves both values alone. Exactly 400 is enough and takes the balance to 0
    // and the stock from 1 to 4.
    for (Case c : {Case{399, 1, BoosterStock::Purchase::TooFewCoins, 399, 1},
                   Case{400, 1, BoosterStock::Purchase::Bought, 0, 4},
                   Case{1500, 0, BoosterStock::Purchase::Bought, 1100, 3}}) {
        PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, c.coins);
        BoosterStock::Set(Type::RainbowBubble, c.stock);
        // Starting at -1 shows that newStock is filled in on a refusal too, with the unchanged
        // stock.
        int newStock = -1;
        EXPECT_EQ(BoosterStock::BuyPack(Type::RainbowBubble, coins, newStock), c.result);
        EXPECT_EQ(StoredCoins(), c.coinsAfter);
        EXPECT_EQ(BoosterStock::Get(Type::RainbowBubble), c.stockAfter);
        EXPECT_EQ(newStock, c.stockAfter);
    }
    // A fresh install pays from the starting coins.
    PlayerPrefs::DeleteKey(PrefKeys::NumCoins.Name);
    int newStock = 0;
    EXPECT_EQ(BoosterStock::BuyPack(Type::RainbowBubble, coins, newStock),
              BoosterStock::Purchase::Bought);
    EXPECT_EQ(StoredCoins(), 600);
}

TEST_F(CoinsAndBoostersTest, PacksNamesAndTheFallbackToTheCircleBomb) {
    // A default record, not the fixture's, so prices and amounts are compared by field and not by
    // number.
    GameConfiguration c = GameConfiguration{};
    EXPECT_EQ(BoosterStock::PackPrice(c, Type::SuperAim), c.SuperAimBoosterPrice);
    EXPECT_EQ(BoosterStock::PackSize(c, Type::HorizontalBomb), c.HorizontalBombBoosterAmount);
    EXPECT_EQ(BoosterStock::PackPrice(c, static_cast<Type>(7)), c.CircleBombBoosterPrice);
    EXPECT_EQ(BoosterStock::Name(Type::SuperAim), "Super aim");
    EXPECT_EQ(BoosterStock::Description(Type::CircleBomb),
              "Destroys the circle around the touched row");
}

TEST_F(CoinsAndBoostersTest, AGiftIsGivenOnceAndTheStockNeverGoesNegative) {
    // The first call adds one booster and sets the preference to 1. The second finds the gift
    // already given, returns false and leaves the stock at 1.
    EXPECT_TRUE(BoosterStock::GiveOnce(PrefKeys::RewardedBooster2, Type::HorizontalBomb));
    EXPECT_FALSE(BoosterStock::GiveOnce(PrefKeys::RewardedBooster2, Type::HorizontalBomb));
    EXPECT_EQ(BoosterStock::Get(Type::HorizontalBomb), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RewardedBooster2.Name), 1);
    // Add returns the resulting stock: 1 - 3 stops at 0.
    EXPECT_EQ(BoosterStock::Add(Type::HorizontalBomb, -3), 0);
}

}  // namespace
}  // namespace qy
