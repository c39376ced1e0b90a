#pragma once

#include <string_view>

namespace qy {

// Reads a whole-number count (coins, lives, a booster stock) from the preference store. A key
// that holds something else (a text or a float written by hand, a number too large for an
// int) reads as defaultValue and says so in the log: a damaged count must not stop the game,
// and support must be able to see why a balance went back to its default.
int ReadStoredCount(std::string_view key, int defaultValue);

}  // namespace qy
