/*
 * Reads and changes lives, coins and boosters directly in the stored preferences. Lives and Coins
 * write the configured starting value when the key is absent, so a stored 0 stays 0.
 */
#include "meta/MapWallet.hpp"

#include <algorithm>

#include "level/content/GameConfiguration.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

int MapWallet::Lives() {
    if (!PlayerPrefs::HasKey(PrefKeys::NumLives.Name))
        PlayerPrefs::SetInt(PrefKeys::NumLives.Name, GameConfiguration::Current().MaxLives);
    return PlayerPrefs::GetInt(PrefKeys::NumLives.Name, PrefKeys::NumLives.Default);
}

int MapWallet::Coins() {
    if (!PlayerPrefs::HasKey(PrefKeys::NumCoins.Name))
        PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, GameConfiguration::Current().InitialCoins);
    return PlayerPrefs::GetInt(PrefKeys::NumCoins.Name, PrefKeys::NumCoins.Default);
}

void MapWallet::AddCoins(int amount) {
    // Calling Coins() creates a missing balance first, so the amount adds to the starting coins.
    // With 30 coins, -50 leaves 0.
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, std::max(0, Coins() + amount));
}

void MapWallet::AddBooster(int booster, int amount) {
    std::string key = PrefKeys::NumBoosters(booster);
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + amount);
}

}  // namespace qy
