#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/sdl/SdlSpriteCache.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// A sprite cache's tests draw into a small picture of their own through SDL's software
// renderer, with their sprite files in a fresh folder.
class SpriteCache : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_sprites_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
    // A square picture of `side` pixels to draw into, and its renderer.
    void MakeTarget(int side) {
        target = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }

    fs::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A manifest entry may name any path; only a plain picture file of a sensible size is read.
TEST(SpriteFile, OnlyAPlainFileOfASensibleSizeIsRead) {
    std::string pattern = (fs::temp_directory_path() / "qy_sprites_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    std::ofstream(dir / "ok.svg") << svg;
    ASSERT_EQ(mkfifo((dir / "pipe.svg").c_str(), 0600), 0);
    {
        std::ofstream big(dir / "big.svg", std::ios::binary);
        big << std::string(5u << 20, ' ');
    }
    struct Case {
        fs::path file;
        std::string text;
        const char* logged;  // nullptr: nothing
    };
    const Case cases[] = {
        {dir / "ok.svg", svg, nullptr},
        {dir / "pipe.svg", "", "not a plain file"},
        {"/dev/zero", "", "not a plain file"},
        {dir / "big.svg", "", "larger than"},
        {dir / "missing.svg", "", "No such file"},
        {dir, "", "not a plain file"},
    };
    Debug::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Debug::ClearRecord();
        SpriteInfo sprite{"Test/sprite", c.file, {1, 1}};
        EXPECT_EQ(SdlSpriteCache::ReadSvg(sprite), c.text);
        if (c.logged)
            EXPECT_TRUE(Debug::Contains(c.logged));
        else
            EXPECT_TRUE(Debug::Lines().empty());
    }
    Debug::SetEchoToStderr(true);
    fs::remove_all(dir);
}

// With exact sizes (software drawing) each drawn size is a texture stretched from a bucket
// picture. The bucket of a sprite drawn at one size goes as soon as its texture is made; a
// sprite whose size keeps changing keeps its bucket while it does, so a scale animation is
// not rasterised again every frame, and lets it go a while after it stops. The cache also
// tells which textures are wholly opaque.
TEST_F(SpriteCache, BucketsStayOnlyWhileASpriteChangesSize) {
    std::ofstream(dir / "square.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
           "<rect width=\"8\" height=\"8\" fill=\"#3a6\"/></svg>";
    std::ofstream(dir / "dot.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
           "<circle cx=\"4\" cy=\"4\" r=\"3\" fill=\"#a36\"/></svg>";
    ASSERT_NO_FATAL_FAILURE(MakeTarget(64));
    {
        SdlSpriteCache cache(renderer);
        cache.SetExactSizes(true);
        const SpriteInfo square{"Test/square", dir / "square.svg", {8, 8}};
        const SpriteInfo dot{"Test/dot", dir / "dot.svg", {8, 8}};

        bool opaque = false;
        cache.BeginFrame();
        SDL_Texture* still = cache.Get(square, 40, 40, &opaque);
        ASSERT_NE(still, nullptr);
        EXPECT_TRUE(opaque);
        EXPECT_EQ(cache.bucketsKept(), 0u) << "a sprite at one size keeps no bucket";
        ASSERT_NE(cache.Get(dot, 40, 40, &opaque), nullptr);
        EXPECT_FALSE(opaque) << "the dot's corners are transparent";
        EXPECT_EQ(cache.rasterised(), 2);

        // Drawn again at its size: the same texture, nothing rasterised.
        cache.BeginFrame();
        EXPECT_EQ(cache.Get(square, 40, 40), still);
        EXPECT_EQ(cache.rasterised(), 2);

        // Growing a pixel a frame: the bucket comes back once and then serves every size in
        // its range.
        for (int px = 41; px <= 44; ++px) {
            cache.BeginFrame();
            ASSERT_NE(cache.Get(square, static_cast<float>(px), static_cast<float>(px)), nullptr);
        }
        EXPECT_EQ(cache.rasterised(), 3);
        EXPECT_EQ(cache.bucketsKept(), 1u);

        // Still again: the bucket goes after a while; the textures stay.
        for (std::uint64_t f = 0; f < SdlSpriteCache::kAnimatingFrames + 20; ++f) {
            cache.BeginFrame();
            cache.Get(square, 44, 44);
        }
        EXPECT_EQ(cache.bucketsKept(), 0u);
        EXPECT_EQ(cache.rasterised(), 3);
    }
}

// With exact sizes a texture is the picture rasterised at its bucket, turned into ARGB8888
// and stretched to the drawn size, made straight in the texture's own pixels. It must hold
// exactly what SDL's own conversion and stretch give: red and blue in their places, alpha
// as it was, every pixel the same, whether the bucket is the drawn size or is stretched.
TEST_F(SpriteCache, ATextureHoldsThePictureSdlWouldMakeOfIt) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
        "<rect width=\"8\" height=\"16\" fill=\"#ff0000\"/>"
        "<rect x=\"8\" width=\"8\" height=\"8\" fill=\"#0000ff\"/>"
        "<circle cx=\"11\" cy=\"12\" r=\"3.3\" fill=\"#3c9\" fill-opacity=\"0.6\"/></svg>";
    std::ofstream(dir / "flag.svg") << svg;
    ASSERT_NO_FATAL_FAILURE(MakeTarget(128));
    {
        SdlSpriteCache cache(renderer);
        cache.SetExactSizes(true);
        const SpriteInfo flag{"Test/flag", dir / "flag.svg", {16, 16}};
        struct Case {
            int w, h;
        };
        for (const Case c : {Case{64, 64}, Case{50, 64}, Case{37, 23}}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
            // The reference: SDL rasterises, converts and stretches.
            const int bw = SdlSpriteCache::Bucket(static_cast<float>(c.w));
            const int bh = SdlSpriteCache::Bucket(static_cast<float>(c.h));
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, bw, bh);
            SDL_RWclose(rw);
            ASSERT_NE(raw, nullptr);
            SDL_Surface* bucket = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
            ASSERT_NE(bucket, nullptr);
            SDL_SetSurfaceBlendMode(bucket, SDL_BLENDMODE_NONE);
            SDL_Surface* want =
                SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_EQ(bw == c.w && bh == c.h
                          ? SDL_BlitSurface(bucket, nullptr, want, nullptr)
                          : SDL_SoftStretchLinear(bucket, nullptr, want, nullptr),
                      0);
            SDL_FreeSurface(bucket);

            cache.BeginFrame();
            SDL_Texture* texture =
                cache.Get(flag, static_cast<float>(c.w), static_cast<float>(c.h));
            ASSERT_NE(texture, nullptr);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            const SDL_Rect to{0, 0, c.w, c.h};
            ASSERT_EQ(SDL_RenderCopy(renderer, texture, nullptr, &to), 0);
            SDL_RenderPresent(renderer);
            int differing = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    const auto at = [](const SDL_Surface* s, int px, int py) {
                        return static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
                    };
                    differing += at(target, x, y) != at(want, x, y);
                }
            EXPECT_EQ(differing, 0);
            const auto pixel = [&](int x, int y) {
                return static_cast<const Uint32*>(target->pixels)[y * (target->pitch / 4) + x];
            };
            EXPECT_EQ(pixel(1, c.h / 2), 0xFFFF0000u) << "red stays red";
            EXPECT_EQ(pixel(c.w - 2, 1), 0xFF0000FFu) << "blue stays blue";
            SDL_FreeSurface(want);
        }
    }
}

// A popup growing in passes through a bucket every few frames and never comes back to the
// ones it outgrew: those go at the next frame, and so do the textures of the sizes it passed
// through, even when only part of the frame is redrawn. Two copies of a picture growing side
// by side at different sizes each keep the bucket they still use.
TEST_F(SpriteCache, AGrowingPopupKeepsOnlyThePicturesItStillUses) {
    std::ofstream(dir / "box.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
           "<rect width=\"8\" height=\"8\" fill=\"#a63\"/></svg>";
    ASSERT_NO_FATAL_FAILURE(MakeTarget(64));
    {
        SdlSpriteCache cache(renderer);
        cache.SetExactSizes(true);
        const SpriteInfo popup{"Test/popup", dir / "box.svg", {8, 8}};
        const SpriteInfo twin{"Test/twin", dir / "box.svg", {8, 8}};

        // From 200 to 420 pixels: five buckets (216 to 431), each under the large-picture
        // size, so only the outgrown rule lets them go before the animation ends.
        for (int px = 200; px <= 420; px += 10) {
            cache.BeginFrame();
            ASSERT_NE(cache.Get(popup, static_cast<float>(px), static_cast<float>(px)), nullptr);
            EXPECT_LE(cache.bucketsKept(), 1u) << "at " << px << " pixels";
            EXPECT_EQ(cache.size(), 1u) << "at " << px << " pixels";
        }
        cache.BeginFrame();
        EXPECT_EQ(cache.bucketsKept(), 1u);
        // Each bucket once, and the first one twice: at its first size the popup was a still
        // picture, whose bucket goes as soon as its texture is made.
        EXPECT_EQ(cache.rasterised(), 6);

        // Side by side: each copy stays in its own bucket while it grows.
        cache.Clear();
        const long before = cache.rasterised();
        for (int i = 0; i < 6; ++i) {
            cache.BeginFrame();
            const float step = static_cast<float>(i);
            ASSERT_NE(cache.Get(twin, 240 + step, 240 + step), nullptr);
            ASSERT_NE(cache.Get(twin, 340 + step, 340 + step), nullptr);
        }
        // Buckets 256 and 363; the first copy's first size was a still picture then, whose
        // bucket went with its texture made, so 256 came back once.
        EXPECT_EQ(cache.rasterised() - before, 3);
        EXPECT_EQ(cache.bucketsKept(), 2u);
    }
}

// Textures no frame needs are let go, and only those: a whole frame asks for every texture
// on screen, so one that it did not ask for is not shown. A size a growing popup passed
// through and another screen's background go at the first whole frame without them; any
// other texture a while later. A texture still on screen stays however long parts of the
// frame are redrawn around it.
TEST_F(SpriteCache, OnlyTexturesNoFrameShowsAreLetGo) {
    std::ofstream(dir / "box.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
           "<rect width=\"8\" height=\"8\" fill=\"#a63\"/></svg>";
    ASSERT_NO_FATAL_FAILURE(MakeTarget(64));
    {
        SdlSpriteCache cache(renderer);
        cache.SetExactSizes(true);
        const SpriteInfo keeper{"Test/keeper", dir / "box.svg", {8, 8}};
        const SpriteInfo sky{"Test/sky", dir / "box.svg", {8, 8}};
        const SpriteInfo popup{"Test/popup", dir / "box.svg", {8, 8}};
        const SpriteInfo glow{"Test/glow", dir / "box.svg", {8, 8}};
        struct Draw {
            const SpriteInfo* sprite;
            float px;
        };
        auto frame = [&](std::vector<Draw> draws, bool whole) {
            cache.BeginFrame();
            for (const Draw& d : draws) ASSERT_NE(cache.Get(*d.sprite, d.px, d.px), nullptr);
            if (whole) cache.WholeFrameDrawn();
        };
        // The loading screen, then the map fading in with a popup growing over it.
        frame({{&sky, 600}, {&keeper, 40}}, true);
        for (int i = 0; i < 5; ++i)
            frame({{&keeper, 40}, {&popup, 100.0f + 10.0f * i}, {&glow, 20}}, true);
        EXPECT_EQ(cache.size(), 3u) << "the sky and the popup's passing sizes went";
        // Only the glow is redrawn from now on; the keeper and the popup are still on screen.
        for (std::uint64_t f = 0; f < 3 * SdlSpriteCache::kKeepFrames; ++f)
            frame({{&glow, 20}}, false);
        EXPECT_EQ(cache.size(), 3u);
        // A whole frame without the keeper: it goes once it has not been used for a while.
        frame({{&popup, 140}, {&glow, 20}}, true);
        EXPECT_EQ(cache.size(), 3u);
        for (std::uint64_t f = 0; f < SdlSpriteCache::kKeepFrames + 32; ++f)
            frame({{&glow, 20}}, false);
        EXPECT_EQ(cache.size(), 2u);
        const long before = cache.rasterised();
        frame({{&popup, 140}, {&glow, 20}}, true);
        EXPECT_EQ(cache.rasterised(), before) << "what stayed is not rasterised again";
    }
}

// A large picture left to its own thread is rasterised once at its size: asking for it again
// while it is on its way starts nothing, and the frames before it lands get one stand-in.
// Small pictures are not deferred, and nor is anything once the first screen's picture is in.
TEST_F(SpriteCache, ALargePictureIsRasterisedOnceOffTheFrame) {
    std::ofstream(dir / "sky.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"16\">"
           "<rect width=\"9\" height=\"16\" fill=\"#7cf\"/></svg>";
    ASSERT_NO_FATAL_FAILURE(MakeTarget(64));
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact sizes" : "bucket sizes");
        SdlSpriteCache cache(renderer);
        cache.SetExactSizes(exact);
        cache.SetDeferLarge(true);
        const SpriteInfo sky{"Test/sky", dir / "sky.svg", {9, 16}};
        const SpriteInfo small{"Test/small", dir / "sky.svg", {9, 16}};
        cache.BeginFrame();
        cache.Prefetch({{&sky, 540, 960}, {&small, 90, 160}, {&small, 45, 80}});
        EXPECT_EQ(cache.deferred(), 1u) << "only the large picture waits on its thread";
        EXPECT_EQ(cache.rasterised(), 2) << "the small ones are made at once";
        cache.Prefetch({{&sky, 540, 960}});
        EXPECT_EQ(cache.deferred(), 1u) << "a picture on its way is not asked for again";

        bool opaque = false;
        SDL_Texture* standIn = cache.Get(sky, 540, 960, &opaque);
        ASSERT_NE(standIn, nullptr);
        EXPECT_TRUE(opaque);
        EXPECT_EQ(cache.Get(sky, 540, 960), standIn) << "one stand-in until the picture lands";
        EXPECT_EQ(cache.rasterised(), 2);

        cache.WaitDeferred();
        cache.BeginFrame();
        EXPECT_TRUE(cache.Landed());
        EXPECT_FALSE(cache.Landed()) << "a picture lands once";
        SDL_Texture* real = cache.Get(sky, 540, 960, &opaque);
        ASSERT_NE(real, nullptr);
        EXPECT_TRUE(opaque);
        cache.BeginFrame();
        EXPECT_EQ(cache.Get(sky, 540, 960), real);
        EXPECT_EQ(cache.rasterised(), 3) << "the large picture was rasterised once";
        EXPECT_EQ(cache.deferred(), 0u);

        const SpriteInfo later{"Test/later", dir / "sky.svg", {9, 16}};
        cache.Prefetch({{&later, 540, 960}, {&small, 30, 53}});
        EXPECT_EQ(cache.deferred(), 0u) << "a later screen waits for its pictures";
        EXPECT_EQ(cache.rasterised(), 5);
    }
}

}  // namespace
}  // namespace qy
