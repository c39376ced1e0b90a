#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "economy/BoosterStock.hpp"
#include "economy/CheckForFreeLives.hpp"
#include "economy/CoinsSystem.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// A child process buys booster packs as fast as it can and is killed without warning at a
// random moment; the store it leaves behind must hold whole purchases only. Coins plus the
// price of every pack in stock always add up to what the player started with.
TEST(PurchaseKillTest, AKilledPurchaseNeitherLosesCoinsNorGivesGoodsTwice) {
    std::string pattern = (fs::temp_directory_path() / "qy_purchase_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;

    GameConfiguration config;
    config.HorizontalBombBoosterPrice = 450;
    config.HorizontalBombBoosterAmount = 3;
    constexpr int kStart = 450 * 100000;
    const auto type = PurchasableBoosterBubbleType::HorizontalBomb;

    std::mt19937 random(2026);
    int purchasesSeen = 0;
    for (int round = 0; round < 12; ++round) {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir));
        PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, kStart);
        PlayerPrefs::SetInt(PrefKeys::NumBoosters(2), 0);
        PlayerPrefs::Close();  // the child opens its own connection

        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            if (!PlayerPrefs::Open(dir)) _exit(3);
            CoinsSystem coins;
            coins.SetGameConfig(config);
            char ready = 1;
            if (write(pipeFds[1], &ready, 1) != 1) _exit(4);
            for (;;) {
                int stock = 0;
                if (BoosterStock::BuyPack(type, coins, stock) != BoosterStock::Purchase::Bought)
                    _exit(5);
            }
        }
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
        close(pipeFds[0]);
        usleep(std::uniform_int_distribution<useconds_t>(500, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer stopped on its own, status " << status;

        ASSERT_TRUE(PlayerPrefs::Open(dir));
        const int coins = PlayerPrefs::GetInt(PrefKeys::NumCoins.Name, -1);
        const int stock = PlayerPrefs::GetInt(PrefKeys::NumBoosters(2), -1);
        ASSERT_EQ(stock % 3, 0) << "round " << round;
        EXPECT_EQ(coins + stock / 3 * 450, kStart)
            << "round " << round << ": " << coins << " coins, " << stock << " in stock";
        purchasesSeen += stock / 3;
    }
    PlayerPrefs::Close();
    fs::remove_all(dir);
    // The kills must have landed while purchases were going on, not before the first.
    EXPECT_GT(purchasesSeen, 0);
}

}  // namespace
}  // namespace qy
