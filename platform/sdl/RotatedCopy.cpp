#include "platform/sdl/RotatedCopy.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/PixelLanes.hpp"

namespace qy {
namespace {

constexpr int kShift = 16;
constexpr std::int32_t kOne = 1 << kShift;
constexpr std::uint32_t kLanes = 0x00FF00FFu;

// Two lanes scaled by m/256.
inline std::uint32_t Scale2(std::uint32_t lanes, std::uint32_t m) {
    return ((lanes * m) >> 8) & kLanes;
}

using lanes::Narrow;
using lanes::U16x8;
using lanes::Widen;

// One premultiplied pixel px (alpha a) put over, or added to, the window's pixel d. Over:
// the sum of a lane never passes 255.
inline std::uint32_t PutPixel(U16x8 px, std::uint32_t a, std::uint32_t d,
                              RotatedCopy::Blend blend) {
    if (blend == RotatedCopy::Blend::Over) {
        const std::uint32_t keep = 256u - (a + (a >> 7));
        return Narrow(px + ((Widen(d, 0) * static_cast<std::uint16_t>(keep)) >> 8));
    }
    U16x8 sum = px + Widen(d, 0);
    sum = sum > 255 ? 255 : sum;
    return (d & 0xFF000000u) | (Narrow(sum) & 0x00FFFFFFu);
}

// Floor of n / d for d > 0.
inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// Cuts the steps t of a walk base + step * t to those where lo < base + step * t < hi.
inline void KeepBetween(std::int64_t base, std::int64_t step, std::int64_t lo, std::int64_t hi,
                        std::int64_t& first, std::int64_t& last) {
    if (step == 0) {
        if (!(lo < base && base < hi)) last = first - 1;
        return;
    }
    if (step < 0) {  // walk the mirrored line: -hi < -base + (-step) * t < -lo
        KeepBetween(-base, -step, -hi, -lo, first, last);
        return;
    }
    // base + step * t > lo  <=>  t >= floor((lo - base) / step) + 1, and
    // base + step * t < hi  <=>  t <= ceil((hi - base) / step) - 1 = -floor((base - hi) / step)
    // - 1.
    first = std::max(first, FloorDiv(lo - base, step) + 1);
    last = std::min(last, -FloorDiv(base - hi, step) - 1);
}

}  // namespace

void RotatedCopy::Premultiply(std::uint32_t* pixels, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x], a = p >> 24, m = a + (a >> 7);  // 0..256
            row[x] = a << 24 | Scale2(p & kLanes, m) | (Scale2((p >> 8) & 0xFFu, m) << 8);
        }
    }
}

RotatedCopy::PlaceBox RotatedCopy::Place() const {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float halfW = static_cast<float>(sourceWidth) * 0.5f;
    const float halfH = static_cast<float>(sourceHeight) * 0.5f;
    const float ex = std::fabs(c) * halfW + std::fabs(s) * halfH;
    const float ey = std::fabs(s) * halfW + std::fabs(c) * halfH;
    PlaceBox box;
    box.c = c;
    box.s = s;
    if (!std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(ex) ||
        !std::isfinite(ey) || std::fabs(centerX) > 1e6f || std::fabs(centerY) > 1e6f)
        return box;
    box.x0 = static_cast<int>(std::floor(centerX - ex - 1.0f));
    box.y0 = static_cast<int>(std::floor(centerY - ey - 1.0f));
    box.x1 = static_cast<int>(std::ceil(centerX + ex + 1.0f));
    box.y1 = static_cast<int>(std::ceil(centerY + ey + 1.0f));
    box.valid = true;
    return box;
}

long RotatedCopy::Draw(std::uint32_t* destination, int destinationPitch, int x0, int y0, int x1,
                       int y1) const {
    if (!source || !destination || sourceWidth <= 0 || sourceHeight <= 0) return 0;
    const PlaceBox box = Place();
    if (!box.valid) return 0;
    x0 = std::max(x0, box.x0);
    y0 = std::max(y0, box.y0);
    x1 = std::min(x1, box.x1);
    y1 = std::min(y1, box.y1);
    if (x1 <= x0 || y1 <= y0) return 0;
    const float c = box.c, s = box.s;
    const float halfW = static_cast<float>(sourceWidth) * 0.5f;
    const float halfH = static_cast<float>(sourceHeight) * 0.5f;

    // The picture's coordinates of an output pixel's centre: turned back, then flipped, in
    // texel units with texel centres on whole numbers. Stepping one pixel right adds the
    // same amount each time, so a row is walked in fixed point.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const float duX = c * fx, dvX = -s * fy;  // per output pixel to the right
    const float duY = s * fx, dvY = c * fy;   // per output pixel down
    const auto toFixed = [](float v) {
        return static_cast<std::int64_t>(std::floor(v * static_cast<float>(kOne) + 0.5f));
    };
    const std::int64_t stepU = toFixed(duX), stepV = toFixed(dvX);
    const std::int64_t maxU = static_cast<std::int64_t>(sourceWidth - 1) * kOne;
    const std::int64_t maxV = static_cast<std::int64_t>(sourceHeight - 1) * kOne;
    const auto* src = reinterpret_cast<const unsigned char*>(source);
    const bool tinted = modR != 255 || modG != 255 || modB != 255 || modA != 255;
    // Colour and alpha factors out of 256, alpha folded into the colour ones (the picture
    // is premultiplied, so its colours fade with its alpha).
    const std::uint32_t ma = modA + (modA >> 7u);
    const std::uint32_t mr = ((modR + (modR >> 7u)) * ma) >> 8,
                        mg = ((modG + (modG >> 7u)) * ma) >> 8,
                        mb = ((modB + (modB >> 7u)) * ma) >> 8;
    const U16x8 mods{static_cast<std::uint16_t>(mb),
                     static_cast<std::uint16_t>(mg),
                     static_cast<std::uint16_t>(mr),
                     static_cast<std::uint16_t>(ma),
                     0,
                     0,
                     0,
                     0};
    const std::uint32_t keepAlpha = destinationAlpha ? 0u : 0xFF000000u;
    long written = 0;
    for (int y = y0; y < y1; ++y) {
        // Where output column 0 of this row falls, whatever part of the row is drawn: a
        // pixel's sample then depends on its place alone.
        const float dx = 0.5f - centerX;
        const float dy = static_cast<float>(y) + 0.5f - centerY;
        std::int64_t u = toFixed(duX * dx + duY * dy + halfW - 0.5f) + stepU * x0;
        std::int64_t v = toFixed(dvX * dx + dvY * dy + halfH - 0.5f) + stepV * x0;
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(destination) +
                                                     static_cast<std::ptrdiff_t>(y - originY) *
                                                         destinationPitch) -
                    originX;
        // Only the part of the row that lands on the picture or its one-texel fringe: the
        // steps where both coordinates are inside, found by division rather than tried.
        std::int64_t first = 0, last = x1 - x0 - 1;
        KeepBetween(u, stepU, -kOne, maxU + kOne, first, last);
        KeepBetween(v, stepV, -kOne, maxV + kOne, first, last);
        if (first > last) continue;
        u += stepU * first;
        v += stepV * first;
        const int from = x0 + static_cast<int>(first), to = x0 + static_cast<int>(last) + 1;
        for (int x = from; x < to; ++x, u += stepU, v += stepV) {
            const int tu = static_cast<int>(u >> kShift), tv = static_cast<int>(v >> kShift);
            const std::uint32_t wu = static_cast<std::uint32_t>(u >> 8) & 0xFFu;
            const std::uint32_t wv = static_cast<std::uint32_t>(v >> 8) & 0xFFu;
            std::uint32_t p00, p10, p01, p11;
            const auto* r0 = reinterpret_cast<const std::uint32_t*>(
                src + static_cast<std::ptrdiff_t>(tv) * sourcePitch);
            if (clearBorder ||
                (tu >= 0 && tv >= 0 && tu + 1 < sourceWidth && tv + 1 < sourceHeight)) {
                const auto* r1 = reinterpret_cast<const std::uint32_t*>(
                    reinterpret_cast<const unsigned char*>(r0) + sourcePitch);
                p00 = r0[tu];
                p10 = r0[tu + 1];
                p01 = r1[tu];
                p11 = r1[tu + 1];
            } else {
                // On the edge: texels beyond it are clear.
                auto at = [&](int i, int j) -> std::uint32_t {
                    if (i < 0 || j < 0 || i >= sourceWidth || j >= sourceHeight) return 0u;
                    return reinterpret_cast<const std::uint32_t*>(
                        src + static_cast<std::ptrdiff_t>(j) * sourcePitch)[i];
                };
                p00 = at(tu, tv);
                p10 = at(tu + 1, tv);
                p01 = at(tu, tv + 1);
                p11 = at(tu + 1, tv + 1);
            }
            if ((p00 | p10 | p01 | p11) == 0) continue;  // a clear part of the picture
            // Each channel in a 16-bit lane (B, G, R, A from the low byte up), the two
            // rows of the sample side by side: one multiply does what the packed lanes
            // did in several, with the same rounding (every product stays below 65,536).
            const U16x8 top = Widen(p00, p01), right = Widen(p10, p11);
            const U16x8 across = (top * static_cast<std::uint16_t>(256u - wu) +
                                  right * static_cast<std::uint16_t>(wu)) >>
                                 8;
            const U16x8 lower = __builtin_shufflevector(across, across, 4, 5, 6, 7, 0, 1, 2, 3);
            U16x8 px = (across * static_cast<std::uint16_t>(256u - wv) +
                        lower * static_cast<std::uint16_t>(wv)) >>
                       8;
            if (tinted) px = (px * mods) >> 8;
            const std::uint32_t colour = Narrow(px);
            if (colour == 0) continue;
            row[x] = PutPixel(px, px[3], row[x], blend) | keepAlpha;
            ++written;
        }
    }
    return written;
}

void RotatedCopy::Prepare(TurnedPicture& out, int x0, int y0, int x1, int y1) const {
    out.pixels.clear();
    out.x0 = out.y0 = out.width = out.height = 0;
    if (!source || sourceWidth <= 0 || sourceHeight <= 0) return;
    const PlaceBox box = Place();
    if (!box.valid) return;
    x0 = std::max(x0, box.x0);
    y0 = std::max(y0, box.y0);
    x1 = std::min(x1, box.x1);
    y1 = std::min(y1, box.y1);
    if (x1 <= x0 || y1 <= y0) return;
    out.x0 = x0;
    out.y0 = y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0u);
    // Blended over nothing, Draw leaves exactly what it would blend; where it writes nothing
    // the pixel stays clear.
    RotatedCopy over = *this;
    over.blend = Blend::Over;
    over.destinationAlpha = true;
    over.originX = x0;
    over.originY = y0;
    over.Draw(out.pixels.data(), out.width * 4, x0, y0, x1, y1);
}

long TurnedPicture::Draw(RotatedCopy::Blend blend, bool destinationAlpha,
                         std::uint32_t* destination, int destinationPitch, int x0, int y0, int x1,
                         int y1) const {
    x0 = std::max(x0, this->x0);
    y0 = std::max(y0, this->y0);
    x1 = std::min(x1, this->x0 + width);
    y1 = std::min(y1, this->y0 + height);
    if (x1 <= x0 || y1 <= y0 || pixels.empty()) return 0;
    const std::uint32_t keepAlpha = destinationAlpha ? 0u : 0xFF000000u;
    long written = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* from =
            pixels.data() + static_cast<std::size_t>(y - this->y0) * width + (x0 - this->x0);
        auto* row =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(destination) +
                                             static_cast<std::ptrdiff_t>(y) * destinationPitch);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t colour = *from++;
            if (colour == 0) continue;  // Draw wrote nothing here
            row[x] = PutPixel(Widen(colour, 0), colour >> 24, row[x], blend) | keepAlpha;
            ++written;
        }
    }
    return written;
}

}  // namespace qy
