#pragma once

namespace qy {

// What the map and its start popups need of the coins, lives and booster stock, read and
// written through the stored keys with the lazy creation every owner of those keys uses
// (coins start at InitialCoins, lives at MaxLives). One place to hand over to the economy's
// own systems.
class MapWallet {
  public:
    static int Lives();
    static int Coins();
    static void AddCoins(int amount);
    static void AddBooster(int booster, int amount);
};

}  // namespace qy
