#include "platform/sdl/UprightCopy.hpp"

#include <algorithm>
#include <cstring>

#include "platform/sdl/PixelLanes.hpp"

namespace qy {
namespace {

using lanes::Div255;
using lanes::U16x8;
using lanes::Widen;

constexpr std::uint32_t kAlphaBits = 0xFF000000u;

struct Lanes {
    U16x8 mods;
    bool tinted;
    UprightCopy::Blend blend;
};

// Two source pixels over two output pixels, lane by lane, in the order SDL works a channel:
// tint, then the tinted colour times the tinted alpha, then the blend, every product divided
// by 255 and rounded down.
inline U16x8 Mix(const Lanes& k, U16x8 px, U16x8 d) {
    if (k.tinted) px = Div255(px * k.mods);
    if (k.blend == UprightCopy::Blend::None) return px;
    const U16x8 full{255, 255, 255, 255, 255, 255, 255, 255};
    // Colour times alpha; the alpha lanes times 255 stay as they are.
    px = Div255(px * __builtin_shufflevector(px, full, 3, 3, 3, 8, 7, 7, 7, 8));
    if (k.blend == UprightCopy::Blend::Over) {
        const U16x8 alpha = __builtin_shufflevector(px, px, 3, 3, 3, 3, 7, 7, 7, 7);
        return px + Div255(d * (full - alpha));  // never past 255: px is at most its alpha
    }
    // Added colours stop at 255; the output's alpha stays.
    U16x8 sum = px + d;
    sum = sum > 255 ? 255 : sum;
    const U16x8 colour{0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
    return (sum & colour) | (d & ~colour);
}

}  // namespace

long UprightCopy::Draw(std::uint32_t* destination, int destinationPitch, int x0, int y0, int x1,
                       int y1) const {
    if (!source || !destination || sourceWidth <= 0 || sourceHeight <= 0) return 0;
    const long long fromX = std::max<long long>(x0, x),
                    toX = std::min<long long>(x1, static_cast<long long>(x) + sourceWidth);
    const long long fromY = std::max<long long>(y0, y),
                    toY = std::min<long long>(y1, static_cast<long long>(y) + sourceHeight);
    if (toX <= fromX || toY <= fromY) return 0;
    const Lanes k{{modB, modG, modR, modA, modB, modG, modR, modA},
                  modR != 255 || modG != 255 || modB != 255 || modA != 255,
                  blend};
    // With blending, a clear source pixel leaves the output as it was.
    const bool skipClear = blend != Blend::None;
    const std::uint64_t keep = destinationAlpha ? ~0ull : 0x00FFFFFF00FFFFFFull;
    const int n = static_cast<int>(toX - fromX);
    const auto* src = reinterpret_cast<const unsigned char*>(source);
    auto* dst = reinterpret_cast<unsigned char*>(destination);
    for (long long row = fromY; row < toY; ++row) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(
                            src + static_cast<std::ptrdiff_t>(row - y) * sourcePitch) +
                        (fromX - x);
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(row) *
                                                             destinationPitch) +
                  fromX;
        int i = 0;
        for (; i + 2 <= n; i += 2) {
            const std::uint32_t p0 = s[i], p1 = s[i + 1];
            if (skipClear && ((p0 | p1) & kAlphaBits) == 0) continue;
            const U16x8 out = Mix(k, Widen(p0, p1), Widen(d[i], d[i + 1]));
            const std::uint64_t both = lanes::Narrow2(out) & keep;
            std::memcpy(d + i, &both, sizeof both);
        }
        if (i < n && !(skipClear && (s[i] & kAlphaBits) == 0))
            d[i] = lanes::Narrow(Mix(k, Widen(s[i], 0), Widen(d[i], 0))) &
                   static_cast<std::uint32_t>(keep);
    }
    return static_cast<long>(n) * static_cast<long>(toY - fromY);
}

}  // namespace qy
