#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace qy {

// Shuffles lists in place (the level's colour slots) with its own generator, seeded from the
// clock at start-up, or by Seed (--seed, tests) for runs that must repeat.
class ListShuffle {
  public:
    static void Seed(std::uint32_t seed);
    static std::mt19937& Rng();

    // Fisher-Yates: for n from the last index down to 1, swap entry n with a uniformly
    // drawn entry k in [0, n].
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t n = list.size(); n-- > 1;) {
            std::uniform_int_distribution<std::size_t> pick(0, n);
            std::size_t k = pick(Rng());
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace qy
