/*
 * Finds the centred rectangle the game draws in by shortening one side of the window until its
 * shape lies within both limits.
 */
#include "platform/render/GameViewport.hpp"

#include <algorithm>
#include <cmath>

namespace qy {

GameViewport GameViewport::Fit(int w, int h) {
    GameViewport v;
    v.width = std::max(1, w);
    v.height = std::max(1, h);
    const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    if (aspect > kWidestAspect) {
        // 1920 x 1080 gives 1080 * 0.5625 = 607.5, rounded to 608, and x = 656.
        v.width = std::max(1, static_cast<int>(std::lround(v.height * kWidestAspect)));
    } else if (aspect < kTallestAspect) {
        v.height = std::max(1, static_cast<int>(std::lround(v.width / kTallestAspect)));
    }
    v.x = (std::max(1, w) - v.width) / 2;
    v.y = (std::max(1, h) - v.height) / 2;
    return v;
}

}  // namespace qy
