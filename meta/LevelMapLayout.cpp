/*
 * Plain geometry without state: buttons, dots and scroll offsets agree as long as callers pass the
 * same level count and view height.
 */
#include "meta/LevelMapLayout.hpp"

#include <algorithm>
#include <cmath>

namespace qy {
namespace {

// The path's x at a fractional level index, so the dots follow the same curve as the buttons.
float PathX(float index) {
    return LevelMapLayout::kSwing * std::sin(index * LevelMapLayout::kTurn);
}

}  // namespace

// Both margins plus the gaps between levels: 10 levels need 520 + 470 + 9 * 250 = 3240.
float LevelMapLayout::ContentHeight(int count, float viewHeight) {
    float needed =
        kTopMargin + kBottomMargin + kSpacing * static_cast<float>(std::max(0, count - 1));
    return std::max(needed, viewHeight);
}

Vector2 LevelMapLayout::ButtonPosition(int index, int count, float viewHeight) {
    float height = ContentHeight(count, viewHeight);
    float fromBottom = kBottomMargin + kSpacing * static_cast<float>(index);
    return {PathX(static_cast<float>(index)), -(height - fromBottom)};
}

std::vector<Vector2> LevelMapLayout::PathDots(int count, float viewHeight) {
    std::vector<Vector2> dots;
    float height = ContentHeight(count, viewHeight);
    for (int i = 0; i + 1 < count; ++i) {
        for (int d = 1; d <= kDotsBetween; ++d) {
            // Four dots fall at 0.2, 0.4, 0.6 and 0.8 of the way.
            float t = static_cast<float>(i) +
                      static_cast<float>(d) / static_cast<float>(kDotsBetween + 1);
            dots.push_back({PathX(t), -(height - (kBottomMargin + kSpacing * t))});
        }
    }
    return dots;
}

// In a 1920 view, y -2770 asks for 2770 - 960 = 1810, cut to 1320 when that is the largest offset.
float LevelMapLayout::OffsetToCentre(float y, float viewHeight, float maxOffset) {
    return std::clamp(-y - viewHeight * 0.5f, 0.0f, std::max(0.0f, maxOffset));
}

}  // namespace qy
