/*
 * Stores a corner and a size and derives the far edges and centre on demand. Both tests expect a
 * non-negative width and height.
 */
#pragma once

#include "platform/math/Vector2.hpp"

namespace qy {

// An axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so a point on a border shared by two rectangles is in both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Touching is enough: x ranges 0..2 and 2..5 overlap, provided the y ranges meet too.
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    static constexpr Rect FromCenter(Vector2 c, Vector2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace qy
