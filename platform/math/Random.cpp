/*
 * Draws values from one shared Mersenne Twister, created on first use, so each draw shifts the
 * sequence that later callers see.
 */
#include "platform/math/Random.hpp"

#include <chrono>
#include <random>

namespace qy {
namespace {

std::mt19937& Generator() {
    static std::mt19937 gen(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    // An empty or reversed range returns the minimum without drawing, so the generator's state
    // stays as it was.
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Generator());
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace qy
