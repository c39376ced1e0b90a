// A rotated sprite written straight into the window's pixels: it must turn the way the
// renderer turns a copy (clockwise on screen for a positive angle), blend over what is
// there, and give the same pixels when drawn in parts as when drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/sdl/RotatedCopy.hpp"

namespace qy::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGrey = 0xFF404040u;

struct Canvas {
    int w, h;
    std::vector<std::uint32_t> px;
    Canvas(int w_, int h_, std::uint32_t fill)
        : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), fill) {}
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// A 12 x 4 bar, red on its left half and blue on its right, premultiplied.
struct Bar {
    std::vector<std::uint32_t> px;
    Bar() {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x) px.push_back(x < 6 ? kRed : kBlue);
        RotatedCopy::Premultiply(px.data(), 12, 4, 12 * 4);
    }
    RotatedCopy Copy(float degrees) const {
        RotatedCopy c;
        c.source = px.data();
        c.sourceWidth = 12;
        c.sourceHeight = 4;
        c.sourcePitch = 12 * 4;
        c.centerX = 20.0f;
        c.centerY = 20.0f;
        c.degrees = degrees;
        return c;
    }
};

TEST(RotatedCopyTest, TurnsClockwiseOnScreenAndFlips) {
    struct Case {
        const char* name;
        float degrees;
        bool flipX;
        int redX, redY, blueX, blueY;  // a pixel well inside each half
    } cases[] = {
        {"unturned", 0.0f, false, 16, 20, 24, 20},
        {"a quarter turn: the right end goes down", 90.0f, false, 20, 16, 20, 24},
        {"a quarter turn back: the right end goes up", -90.0f, false, 20, 24, 20, 16},
        {"half a turn", 180.0f, false, 24, 20, 16, 20},
        {"flipped, then a quarter turn", 90.0f, true, 20, 24, 20, 16},
    };
    const Bar bar;
    for (const Case& c : cases) {
        Canvas out(40, 40, kGrey);
        RotatedCopy copy = bar.Copy(c.degrees);
        copy.flipX = c.flipX;
        EXPECT_GT(copy.Draw(out.px.data(), out.w * 4, 0, 0, out.w, out.h), 0) << c.name;
        EXPECT_EQ(out.at(c.redX, c.redY), kRed) << c.name;
        EXPECT_EQ(out.at(c.blueX, c.blueY), kBlue) << c.name;
        EXPECT_EQ(out.at(2, 2), kGrey) << c.name << ": far from the bar nothing changes";
    }
}

TEST(RotatedCopyTest, BlendsOverAndAddsWithItsTint) {
    const Bar bar;
    struct Case {
        const char* name;
        RotatedCopy::Blend blend;
        std::uint8_t alpha;
        std::uint32_t expected;  // where the red half lands on grey
    } cases[] = {
        {"opaque over", RotatedCopy::Blend::Over, 255, kRed},
        {"half over: halfway from grey to red", RotatedCopy::Blend::Over, 128, 0xFFA02020u},
        {"added at full strength", RotatedCopy::Blend::Add, 255, 0xFFFF4040u},
    };
    for (const Case& c : cases) {
        Canvas out(40, 40, kGrey);
        RotatedCopy copy = bar.Copy(30.0f);
        copy.blend = c.blend;
        copy.modA = c.alpha;
        copy.Draw(out.px.data(), out.w * 4, 0, 0, out.w, out.h);
        const std::uint32_t got = out.at(17, 18);
        for (int shift : {16, 8, 0}) {
            const int g = static_cast<int>(got >> shift & 0xFFu);
            const int e = static_cast<int>(c.expected >> shift & 0xFFu);
            EXPECT_NEAR(g, e, 2) << c.name << ", channel at bit " << shift;
        }
    }
}

TEST(RotatedCopyTest, DrawingInPartsGivesTheSamePixelsAsDrawingWhole) {
    const Bar bar;
    for (float degrees : {17.0f, 45.0f, 133.0f, -71.5f}) {
        Canvas whole(40, 40, kGrey), parts(40, 40, kGrey);
        RotatedCopy copy = bar.Copy(degrees);
        copy.modR = 200;
        copy.modA = 180;
        const long all = copy.Draw(whole.px.data(), whole.w * 4, 0, 0, 40, 40);
        long sum = 0;
        for (int y = 0; y < 40; y += 7)
            for (int x = 0; x < 40; x += 9)
                sum += copy.Draw(parts.px.data(), parts.w * 4, x, y, x + 9, y + 7);
        EXPECT_EQ(sum, all) << degrees;
        EXPECT_EQ(parts.px, whole.px) << degrees;
    }
}

// A picture inside a clear frame (as the sprite cache keeps them) is sampled without bounds
// checks; its edges must still fade out exactly as an unframed picture's do, at any turn,
// flip, tint and blend, and nothing of the frame's surroundings may be read.
TEST(RotatedCopyTest, AFramedPictureDrawsLikeAPlainOne) {
    const Bar bar;
    // The bar in its frame (14 x 6), with an opaque white row above and below it.
    constexpr int kW = 14, kH = 6;
    std::vector<std::uint32_t> framed(kW * (kH + 2), 0xFFFFFFFFu);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            framed[static_cast<std::size_t>((y + 1) * kW + x)] =
                x == 0 || y == 0 || x == kW - 1 || y == kH - 1
                    ? 0u
                    : bar.px[static_cast<std::size_t>((y - 1) * 12 + x - 1)];
    struct Case {
        float degrees;
        bool flipY;
        std::uint8_t modG, modA;
        RotatedCopy::Blend blend;
    } cases[] = {{0.0f, false, 255, 255, RotatedCopy::Blend::Over},
                 {33.0f, false, 255, 255, RotatedCopy::Blend::Over},
                 {90.0f, true, 120, 200, RotatedCopy::Blend::Over},
                 {-147.25f, false, 255, 90, RotatedCopy::Blend::Add},
                 {271.0f, true, 40, 255, RotatedCopy::Blend::Add}};
    for (const Case& c : cases) {
        for (float cx : {20.0f, 20.3f, 19.5f}) {
            Canvas plain(40, 40, kGrey), inFrame(40, 40, kGrey);
            RotatedCopy copy = bar.Copy(c.degrees);
            copy.centerX = cx;
            copy.flipY = c.flipY;
            copy.modG = c.modG;
            copy.modA = c.modA;
            copy.blend = c.blend;
            const long a = copy.Draw(plain.px.data(), plain.w * 4, 0, 0, 40, 40);
            copy.source = framed.data() + 2 * kW + 1;  // the frame's row 1, column 1
            copy.sourcePitch = kW * 4;
            copy.clearBorder = true;
            const long b = copy.Draw(inFrame.px.data(), inFrame.w * 4, 0, 0, 40, 40);
            EXPECT_EQ(a, b) << c.degrees << " at " << cx;
            EXPECT_EQ(plain.px, inFrame.px) << c.degrees << " at " << cx;
        }
    }
}

// A prepared turned picture, drawn again over other clips, must give the pixels the copy
// itself gives there: over a varied output (random alphas, with and without an alpha
// channel), both blends, tints, and clips partly outside the prepared box.
TEST(RotatedCopyTest, APreparedPictureDrawsLikeTheCopyItCameFrom) {
    std::mt19937 rng(77);
    std::vector<std::uint32_t> picture(23 * 17);
    for (auto& p : picture) p = rng() % 4 == 0 ? 0u : static_cast<std::uint32_t>(rng());
    RotatedCopy::Premultiply(picture.data(), 23, 17, 23 * 4);
    for (int i = 0; i < 200; ++i) {
        RotatedCopy copy;
        copy.source = picture.data();
        copy.sourceWidth = 23;
        copy.sourceHeight = 17;
        copy.sourcePitch = 23 * 4;
        copy.centerX = 10.0f + static_cast<float>(rng() % 200) / 10.0f;
        copy.centerY = 10.0f + static_cast<float>(rng() % 200) / 10.0f;
        copy.degrees = static_cast<float>(rng() % 360);
        copy.flipX = i % 3 == 0;
        copy.modR = static_cast<std::uint8_t>(i % 2 ? 255 : rng() % 256);
        copy.modA = static_cast<std::uint8_t>(i % 5 ? 255 : rng() % 256);
        copy.blend = i % 4 == 0 ? RotatedCopy::Blend::Add : RotatedCopy::Blend::Over;
        copy.destinationAlpha = i % 2 == 0;
        auto box = [&] {
            const int x0 = static_cast<int>(rng() % 40), y0 = static_cast<int>(rng() % 40);
            return std::array<int, 4>{x0, y0, x0 + 1 + static_cast<int>(rng() % 30),
                                      y0 + 1 + static_cast<int>(rng() % 30)};
        };
        TurnedPicture prepared;
        const auto kept = box();
        copy.Prepare(prepared, kept[0], kept[1], kept[2], kept[3]);
        Canvas direct(48, 48, 0), again(48, 48, 0);
        for (std::size_t k = 0; k < direct.px.size(); ++k)
            direct.px[k] = again.px[k] = static_cast<std::uint32_t>(rng());
        // Only the part of a clip inside the kept box can be drawn from it.
        auto clip = box();
        clip = {std::max(clip[0], kept[0]), std::max(clip[1], kept[1]), std::min(clip[2], kept[2]),
                std::min(clip[3], kept[3])};
        const long a = copy.Draw(direct.px.data(), 48 * 4, clip[0], clip[1], clip[2], clip[3]);
        const long b = prepared.Draw(copy.blend, copy.destinationAlpha, again.px.data(), 48 * 4,
                                     clip[0], clip[1], clip[2], clip[3]);
        EXPECT_EQ(a, b) << i;
        ASSERT_EQ(direct.px, again.px) << i;
    }
}

TEST(RotatedCopyTest, WritesNothingOutsideItsLimitsOrForANonsensePlace) {
    const Bar bar;
    Canvas out(40, 40, kGrey);
    RotatedCopy copy = bar.Copy(30.0f);
    copy.Draw(out.px.data(), out.w * 4, 18, 18, 22, 22);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 18 || x >= 22 || y < 18 || y >= 22) {
                ASSERT_EQ(out.at(x, y), kGrey) << x << "," << y;
            }
    const std::vector<std::uint32_t> before = out.px;
    copy.centerX = 1e30f;
    EXPECT_EQ(copy.Draw(out.px.data(), out.w * 4, 0, 0, 40, 40), 0);
    copy.centerX = 20.0f;
    copy.degrees = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(copy.Draw(out.px.data(), out.w * 4, 0, 0, 40, 40), 0);
    EXPECT_EQ(out.px, before);
}

}  // namespace
}  // namespace qy::test
