#pragma once

#include <cstdint>

namespace qy {

// The game's random generator. Seeded from the clock at start-up unless --seed (or a test)
// sets a seed, so a seeded run is reproducible.
class Random {
  public:
    static void InitState(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
};

}  // namespace qy
