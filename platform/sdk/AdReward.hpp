#pragma once

#include <string>

namespace qy {

// The reward the ad network grants for a rewarded video watched to the end.
struct AdReward {
    std::string label = "reward";
    int amount = 1;

    std::string ToString() const { return std::to_string(amount) + " " + label; }
};

}  // namespace qy
