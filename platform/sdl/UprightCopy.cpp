#include "platform/sdl/UprightCopy.hpp"

#include <algorithm>
#include <cstring>

#include "platform/sdl/PixelLanes.hpp"

namespace qy {
namespace {

using lanes::Div255;
using lanes::U16x8;
using lanes::Widen;

constexpr std::uint64_t kAlphaBits = 0xFF000000FF000000ull;
constexpr U16x8 kFull{255, 255, 255, 255, 255, 255, 255, 255};
constexpr U16x8 kColourLanes{0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr U16x8 kAlphaLanes{0, 0, 0, 255, 0, 0, 0, 255};

struct Lanes {
    U16x8 mods;
    bool tinted;
    bool alphaKept;  // no alpha tint: an opaque source pixel stays opaque
    UprightCopy::Blend blend;
};

// Both pixels' alpha lanes in all four lanes of their pixel.
inline U16x8 SpreadAlpha(U16x8 v) {
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}

// Two source pixels (side by side in 64 bits) over two output pixels, lane by lane, in the
// order SDL works a channel: tint, then the tinted colour times the tinted alpha, then the
// blend, every product divided by 255 and rounded down.
inline U16x8 Mix(const Lanes& k, std::uint64_t source, std::uint64_t output) {
    U16x8 px = Widen(source);
    if (k.tinted) px = Div255(px * k.mods);
    if (k.blend == UprightCopy::Blend::None) return px;
    // Opaque after the tint: the colour times 255 and the output times 0 change nothing.
    if (k.blend == UprightCopy::Blend::Over && k.alphaKept && (source & kAlphaBits) == kAlphaBits)
        return px;
    // Colour times alpha; the alpha lanes times 255 stay as they are.
    const U16x8 alpha = SpreadAlpha(px);
    px = Div255(px * ((alpha & kColourLanes) | kAlphaLanes));
    const U16x8 d = Widen(output);
    if (k.blend == UprightCopy::Blend::Over)
        return px + Div255(d * (kFull - alpha));  // never past 255: px is at most its alpha
    // Added colours stop at 255; the output's alpha stays.
    U16x8 sum = px + d;
    sum = sum > 255 ? 255 : sum;
    return (sum & kColourLanes) | (d & ~kColourLanes);
}

// What Mix blends over the output for a tinted picture: the tinted colour times the tinted
// alpha, and that alpha.
inline U16x8 Premultiplied(const Lanes& k, std::uint64_t source) {
    U16x8 px = Widen(source);
    if (k.tinted) px = Div255(px * k.mods);
    return Div255(px * ((SpreadAlpha(px) & kColourLanes) | kAlphaLanes));
}

// A prepared pixel pair over the output, as Mix blends it.
inline std::uint64_t PreparedOver(std::uint64_t prepared, std::uint64_t output) {
    const U16x8 px = Widen(prepared);
    return lanes::Narrow2(px + Div255(Widen(output) * (kFull - SpreadAlpha(px))));
}

// SDL's own blend of an untinted picture with alpha (its vector loop): each channel is the
// source times its alpha plus the output times 255 less it, each product shifted down by 8
// rather than divided by 255 (the alpha channel takes the source's alpha times 255); an
// opaque source pixel is copied as it is.
inline std::uint64_t PlainOver(std::uint64_t source, std::uint64_t output) {
    const U16x8 px = Widen(source), alpha = SpreadAlpha(px);
    const U16x8 mixed = ((px * ((alpha & kColourLanes) | kAlphaLanes)) >> 8) +
                        ((Widen(output) * (kFull - alpha)) >> 8);
    return lanes::Narrow2(mixed);
}

// A copy's tint spread over a pixel pair's lanes, with the blend it is drawn with.
Lanes LanesOf(const UprightCopy& copy, UprightCopy::Blend blend) {
    const Lanes k{
        {copy.modB, copy.modG, copy.modR, copy.modA, copy.modB, copy.modG, copy.modR, copy.modA},
        copy.modR != 255 || copy.modG != 255 || copy.modB != 255 || copy.modA != 255,
        copy.modA == 255,
        blend};
    return k;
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
    const Lanes k = LanesOf(*this, blend);
    // With blending, a clear source pixel leaves the output as it was.
    const bool skipClear = blend != Blend::None;
    const std::uint64_t keep = destinationAlpha ? ~0ull : 0x00FFFFFF00FFFFFFull;
    const int n = static_cast<int>(toX - fromX);
    const auto* src = reinterpret_cast<const unsigned char*>(source);
    auto* dst = reinterpret_cast<unsigned char*>(destination);
    const bool plain = !prepared && !k.tinted && blend != Blend::Add;
    for (long long row = fromY; row < toY; ++row) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(
                            src + static_cast<std::ptrdiff_t>(row - y) * sourcePitch) +
                        (fromX - x);
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(row) *
                                                             destinationPitch) +
                  fromX;
        if (plain && blend == Blend::None) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
            continue;
        }
        int i = 0;
        if (prepared) {
            for (; i + 2 <= n; i += 2) {
                std::uint64_t from, to;
                std::memcpy(&from, s + i, sizeof from);
                const std::uint64_t alpha = from & kAlphaBits;
                if (alpha == 0) continue;
                if (alpha == kAlphaBits) {
                    to = from;  // opaque: the output times 0
                } else {
                    std::memcpy(&to, d + i, sizeof to);
                    to = PreparedOver(from, to);
                }
                to &= keep;
                std::memcpy(d + i, &to, sizeof to);
            }
            if (i < n && (s[i] & 0xFF000000u) != 0)
                d[i] = static_cast<std::uint32_t>(PreparedOver(s[i], d[i]) & keep);
            continue;
        }
        if (plain) {
            for (; i + 2 <= n; i += 2) {
                std::uint64_t from, to;
                std::memcpy(&from, s + i, sizeof from);
                const std::uint64_t alpha = from & kAlphaBits;
                if (alpha == 0) continue;
                if (alpha == kAlphaBits) {
                    to = from;
                } else {
                    std::memcpy(&to, d + i, sizeof to);
                    // One pixel of the pair clear or opaque: as the blend would leave it.
                    const std::uint64_t mixed = PlainOver(from, to);
                    const std::uint64_t low = from & 0xFF000000ull,
                                        high = from & 0xFF00000000000000ull;
                    to = ((low == 0               ? to
                           : low == 0xFF000000ull ? from
                                                  : mixed) &
                          0xFFFFFFFFull) |
                         ((high == 0                       ? to
                           : high == 0xFF00000000000000ull ? from
                                                           : mixed) &
                          0xFFFFFFFF00000000ull);
                }
                to &= keep;
                std::memcpy(d + i, &to, sizeof to);
            }
            if (i < n) {
                const std::uint32_t a = s[i] & 0xFF000000u;
                if (a == 0xFF000000u)
                    d[i] = s[i] & static_cast<std::uint32_t>(keep);
                else if (a != 0)
                    d[i] = static_cast<std::uint32_t>(PlainOver(s[i], d[i]) & keep);
            }
            continue;
        }
        for (; i + 2 <= n; i += 2) {
            std::uint64_t from, to;
            std::memcpy(&from, s + i, sizeof from);
            if (skipClear && (from & kAlphaBits) == 0) continue;
            std::memcpy(&to, d + i, sizeof to);
            to = lanes::Narrow2(Mix(k, from, to)) & keep;
            std::memcpy(d + i, &to, sizeof to);
        }
        if (i < n && !(skipClear && (s[i] & 0xFF000000u) == 0))
            d[i] = static_cast<std::uint32_t>(lanes::Narrow2(Mix(k, s[i], d[i])) & keep);
    }
    return static_cast<long>(n) * static_cast<long>(toY - fromY);
}

void UprightCopy::Prepare(std::vector<std::uint32_t>& out) const {
    out.assign(static_cast<std::size_t>(std::max(0, sourceWidth)) *
                   static_cast<std::size_t>(std::max(0, sourceHeight)),
               0u);
    if (!source || sourceWidth <= 0 || sourceHeight <= 0) return;
    const Lanes k = LanesOf(*this, Blend::Over);
    for (int row = 0; row < sourceHeight; ++row) {
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(source) +
                                                   static_cast<std::ptrdiff_t>(row) * sourcePitch);
        std::uint32_t* d = out.data() + static_cast<std::size_t>(row) * sourceWidth;
        for (int i = 0; i < sourceWidth; ++i)
            d[i] = static_cast<std::uint32_t>(lanes::Narrow2(Premultiplied(k, s[i])));
    }
}

}  // namespace qy
