/*
 * A plain constexpr colour value whose helpers return new colours. Nothing clamps the components,
 * so results can leave 0..1.
 */
#pragma once

#include <cstdint>

namespace qy {

// Linear RGBA with components in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Dividing by 255 makes both ends exact: 0 gives 0.0 and 255 gives 1.0.
    static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // t is not clamped: from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2 gives 1.0.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace qy
