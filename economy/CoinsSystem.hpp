#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "level/content/GameConfiguration.hpp"

namespace qy {

// The coin balance ("num_coins"). One shared instance; every gain and every spend goes through
// it so the coin counters on screen hear each change. The balance never goes below 0, whatever
// the store holds.
class CoinsSystem {
  public:
    using Listener = std::function<void(int balance)>;

    static CoinsSystem& Shared();

    // The tuning record the balance starts from; the loaded configuration unless set.
    const GameConfiguration& GameConfig() const;
    void SetGameConfig(const GameConfiguration& config) { config_ = config; }
    void UseLoadedGameConfig() { config_.reset(); }

    // Writes "num_coins" = InitialCoins when the key is absent (a fresh install).
    void EnsureCreated();
    // The balance, created first when absent; a stored negative reads as 0.
    int Balance();

    // Adds coins (rewards, videos, the wheel). Never wraps round.
    void BuyCoins(int amount);
    // Removes coins, leaving 0 when the balance is short. Sellers check the balance first.
    void SpendCoins(int amount);

    // Listeners hear the new balance after every change. Subscribe returns the id to
    // unsubscribe with.
    int Subscribe(Listener listener);
    void Unsubscribe(int id);

  private:
    void Store(int balance);

    struct Entry {
        int id;
        Listener fn;
    };
    std::optional<GameConfiguration> config_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace qy
