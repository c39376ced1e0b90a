// A tinted upright copy written straight into the window's pixels must give exactly what SDL's
// software renderer gives for the same copy. Each case draws one random picture both ways onto
// the same random pixels (random sizes, places half off the output, clips, tints, alphas, the
// three blends, output with and without alpha) and fails on the first pixel that differs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/UprightCopy.hpp"

namespace qy::test {
namespace {

class UprightCopyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// Alpha values that matter most (clear, opaque, one off each) come often, the rest at random.
std::uint32_t RandomPixel(std::mt19937& rng) {
    static const std::uint32_t kAlphas[] = {0, 1, 254, 255};
    const std::uint32_t a = rng() % 3 == 0 ? kAlphas[rng() % 4] : rng() % 256;
    return a << 24 | (rng() & 0x00FFFFFFu);
}

std::uint8_t RandomMod(std::mt19937& rng) {
    static const std::uint8_t kMods[] = {0, 1, 128, 254, 255};
    return rng() % 2 == 0 ? kMods[rng() % 5] : static_cast<std::uint8_t>(rng() % 256);
}

struct Case {
    int outW, outH, picW, picH, x, y;
    SDL_Rect clip;
    std::uint8_t r, g, b, a;
    UprightCopy::Blend blend;
    bool outputAlpha;
    bool prepare;  // a tinted blend drawn from the picture prepared with its tint
    std::string Describe() const {
        std::ostringstream s;
        s << "picture " << picW << "x" << picH << " at " << x << "," << y << " on " << outW << "x"
          << outH << ", clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h
          << ", tint " << int(r) << "," << int(g) << "," << int(b) << "," << int(a) << ", blend "
          << int(blend) << (outputAlpha ? ", ARGB output" : ", RGB output")
          << (prepare ? ", prepared" : "");
        return s.str();
    }
};

// The number of differing pixels, and where the first is, for one case.
long Compare(const Case& c, std::mt19937& rng, std::string& first) {
    const Uint32 outFormat = c.outputAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.outW, c.outH, 32, outFormat);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.picW * c.picH));
    for (auto& p : picture) p = RandomPixel(rng);
    std::vector<std::uint32_t> ours(static_cast<std::size_t>(c.outW * c.outH));
    for (auto& p : ours) p = c.outputAlpha ? RandomPixel(rng) : rng() & 0x00FFFFFFu;
    for (int row = 0; row < c.outH; ++row)
        std::memcpy(static_cast<unsigned char*>(out->pixels) + row * out->pitch,
                    ours.data() + row * c.outW, static_cast<std::size_t>(c.outW) * 4);

    // SDL's own copy.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* tex =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.picW, c.picH);
    SDL_UpdateTexture(tex, nullptr, picture.data(), c.picW * 4);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, c.blend == UprightCopy::Blend::None  ? SDL_BLENDMODE_NONE
                                 : c.blend == UprightCopy::Blend::Add ? SDL_BLENDMODE_ADD
                                                                      : SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(sdl, &c.clip);
    const SDL_Rect dst{c.x, c.y, c.picW, c.picH};
    SDL_RenderCopy(sdl, tex, nullptr, &dst);
    SDL_RenderFlush(sdl);

    // Ours, over the same clip cut to the output.
    UprightCopy copy;
    copy.source = picture.data();
    copy.sourceWidth = c.picW;
    copy.sourceHeight = c.picH;
    copy.sourcePitch = c.picW * 4;
    copy.x = c.x;
    copy.y = c.y;
    copy.modR = c.r;
    copy.modG = c.g;
    copy.modB = c.b;
    copy.modA = c.a;
    copy.blend = c.blend;
    copy.destinationAlpha = c.outputAlpha;
    std::vector<std::uint32_t> prepared;
    if (c.prepare) {
        copy.Prepare(prepared);
        copy.source = prepared.data();
        copy.prepared = true;
    }
    copy.Draw(ours.data(), c.outW * 4, std::max(0, c.clip.x), std::max(0, c.clip.y),
              std::min(c.outW, c.clip.x + c.clip.w), std::min(c.outH, c.clip.y + c.clip.h));

    // An output without alpha does not use its top byte.
    const std::uint32_t used = c.outputAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    long differ = 0;
    for (int row = 0; row < c.outH; ++row)
        for (int col = 0; col < c.outW; ++col) {
            const std::uint32_t theirs = reinterpret_cast<const std::uint32_t*>(
                static_cast<const unsigned char*>(out->pixels) + row * out->pitch)[col];
            const std::uint32_t mine = ours[static_cast<std::size_t>(row * c.outW + col)];
            if ((theirs & used) != (mine & used) && differ++ == 0) {
                std::ostringstream s;
                s << "(" << col << ", " << row << ") " << std::hex << mine << " instead of "
                  << theirs;
                first = s.str();
            }
        }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(out);
    return differ;
}

TEST_F(UprightCopyTest, GivesSdlsOwnPixelsForEveryTintBlendAndClip) {
    std::mt19937 rng(20261224);
    for (int i = 0; i < 1200; ++i) {
        Case c;
        c.outW = 8 + static_cast<int>(rng() % 90);
        c.outH = 8 + static_cast<int>(rng() % 60);
        c.picW = 1 + static_cast<int>(rng() % 70);
        c.picH = 1 + static_cast<int>(rng() % 50);
        c.x = static_cast<int>(rng() % (c.outW + c.picW)) - c.picW / 2 - 4;
        c.y = static_cast<int>(rng() % (c.outH + c.picH)) - c.picH / 2 - 4;
        // Clips inside, across and beyond the output's edges.
        c.clip.x = static_cast<int>(rng() % (c.outW + 10)) - 5;
        c.clip.y = static_cast<int>(rng() % (c.outH + 10)) - 5;
        c.clip.w = 1 + static_cast<int>(rng() % (c.outW + 10));
        c.clip.h = 1 + static_cast<int>(rng() % (c.outH + 10));
        if (i % 5 == 0) c.clip = {0, 0, c.outW, c.outH};
        c.r = RandomMod(rng);
        c.g = RandomMod(rng);
        c.b = RandomMod(rng);
        c.a = RandomMod(rng);
        if (i % 7 == 0) c.r = c.g = c.b = 255;  // alpha alone
        if (i % 11 == 0) c.a = 255;             // colour alone
        c.blend = static_cast<UprightCopy::Blend>(i % 3);
        if (i % 13 == 0) c.r = c.g = c.b = c.a = 255;  // untinted
        c.outputAlpha = (i / 3) % 2 == 0;
        c.prepare = (i / 6) % 2 == 0 && c.blend == UprightCopy::Blend::Over &&
                    (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255);
        std::string first;
        const long differ = Compare(c, rng, first);
        ASSERT_EQ(differ, 0) << c.Describe() << ": first at " << first;
    }
}

TEST_F(UprightCopyTest, WritesNothingOutsideItsLimits) {
    std::vector<std::uint32_t> picture(6 * 5, 0x80FF8040u), out(20 * 20, 0x11223344u);
    UprightCopy copy;
    copy.source = picture.data();
    copy.sourceWidth = 6;
    copy.sourceHeight = 5;
    copy.sourcePitch = 6 * 4;
    copy.x = 3;
    copy.y = 4;
    copy.modG = 100;
    // Limits that cut the picture's box to 2 x 3 pixels at (5, 6).
    EXPECT_EQ(copy.Draw(out.data(), 20 * 4, 5, 6, 7, 30), 2 * 3);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 7 && y >= 6 && y < 9;
            EXPECT_EQ(out[static_cast<std::size_t>(y * 20 + x)] != 0x11223344u, inside)
                << x << "," << y;
        }
    // Limits that miss the picture, and no picture at all.
    EXPECT_EQ(copy.Draw(out.data(), 20 * 4, 10, 0, 20, 20), 0);
    copy.source = nullptr;
    EXPECT_EQ(copy.Draw(out.data(), 20 * 4, 0, 0, 20, 20), 0);
}

}  // namespace
}  // namespace qy::test
