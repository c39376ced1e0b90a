#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/RectTransform.hpp"

namespace qy {

void Image::SetSprite(std::string key) {
    if (key == spriteKey_) return;
    spriteKey_ = std::move(key);
    info_ = spriteKey_.empty() ? nullptr : Sprites::Find(spriteKey_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!info_) return;
    RectTransform& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = info_->size * kUnitsPerWorldUnit;
}

namespace {

// Where a ray from the square's centre at this angle leaves the unit square.
Vector2 EdgePoint(float radians) {
    Vector2 d{std::cos(radians), std::sin(radians)};
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * 0.5f / m, 0.5f + d.y * 0.5f / m};
}

}  // namespace

std::vector<Vector2> Image::VisiblePolygon() const {
    std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (type == Type::Simple || fillAmount_ >= 1.0f) return whole;
    float f = fillAmount_;
    if (f <= 0.0f) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == kOriginRight) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
            return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
        case FillMethod::Vertical:
            if (fillOrigin == kOriginTop) return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
            return {{0, 0}, {1, 0}, {1, f}, {0, f}};
        case FillMethod::Radial360:
            break;
    }
    // A pie from the origin's edge midpoint, sweeping f of the full turn; the fan passes
    // through every square corner inside the sweep so the edges stay straight.
    constexpr float kPi = std::numbers::pi_v<float>;
    float start = 0.0f;
    switch (fillOrigin) {
        case kRadialRight:
            start = 0.0f;
            break;
        case kRadialTop:
            start = kPi * 0.5f;
            break;
        case kRadialLeft:
            start = kPi;
            break;
        default:
            start = -kPi * 0.5f;
            break;
    }
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = f * 2.0f * kPi;
    std::vector<Vector2> fan{{0.5f, 0.5f}, EdgePoint(start)};
    // Corners sit at odd multiples of 45 degrees.
    std::vector<float> alongs;
    for (int k = 0; k < 4; ++k) {
        float corner = kPi * 0.25f + k * kPi * 0.5f;
        float along = dir > 0 ? corner - start : start - corner;
        along = std::fmod(along + 4.0f * kPi, 2.0f * kPi);
        if (along > 1e-5f && along < sweep - 1e-5f) alongs.push_back(along);
    }
    std::sort(alongs.begin(), alongs.end());
    for (float a : alongs) fan.push_back(EdgePoint(start + dir * a));
    fan.push_back(EdgePoint(start + dir * sweep));
    return fan;
}

}  // namespace qy
