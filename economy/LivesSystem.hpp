#pragma once

#include <string>

#include "level/content/GameConfiguration.hpp"

namespace qy {

// The lives ("num_lives"), always read and written within 0..MaxLives. It keeps no state of
// its own; the countdown that gives lives back is CheckForFreeLives.
class LivesSystem {
  public:
    static LivesSystem& Shared();

    // The stored lives clamped to 0..MaxLives; MaxLives while the key is absent.
    static int Lives(const GameConfiguration& config);
    // Writes "num_lives" = MaxLives when the key is absent.
    static void EnsureCreated(const GameConfiguration& config);

    void AddLife(const GameConfiguration& config);
    void RemoveLife(const GameConfiguration& config);
    void Refill(const GameConfiguration& config);
    void SetLives(const GameConfiguration& config, int lives);
};

// The countdown as the lives counter shows it: minutes and seconds, two digits each. Hours are
// left out (a countdown is never longer than one life's interval): 125 s and 3725 s both read
// "02:05".
std::string LivesCountdownText(long long secondsLeft);

}  // namespace qy
