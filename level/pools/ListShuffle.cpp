/*
 * Holds one generator, created and clock-seeded on first use; Seed restarts its sequence for every
 * later Shuffle.
 */
#include "level/pools/ListShuffle.hpp"

#include <chrono>

namespace qy {

std::mt19937& ListShuffle::Rng() {
    static std::mt19937 rng(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return rng;
}

void ListShuffle::Seed(std::uint32_t seed) {
    Rng().seed(seed);
}

}  // namespace qy
