#pragma once

#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/loop/Time.hpp"

namespace qy {

// The map's endless decorations (the free-coins button's bob and swell, the shine behind it,
// the avatar's float) show their motion on one common tick, 15 a second, and on whole screen
// pixels (the shine in whole degrees). Between ticks nothing they draw moves by a pixel, so
// those frames draw nothing, and the decorations that move at a tick are drawn together. At
// their speeds no tick moves anything by more than a pixel or a degree.
struct MapTicks {
    static constexpr double kRate = 15.0;

    // The number of the tick the game's clock is in.
    static long Now() { return static_cast<long>(std::floor(Time::timeAsDouble() * kRate)); }

    // Screen pixels per unit of a rect's own position and size: its parent's world scale (an
    // interface's world is the screen).
    static Vector2 PixelsPerUnit(const Transform& t) {
        return t.parent() ? t.parent()->lossyScale() : Vector2{1.0f, 1.0f};
    }
    // A length in units cut to the nearest whole number of pixels.
    static float WholePixels(float units, float pixelsPerUnit) {
        const float s = std::fabs(pixelsPerUnit);
        return s > 0.0f ? std::round(units * s) / s : units;
    }
};

}  // namespace qy
