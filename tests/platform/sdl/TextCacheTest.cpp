#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlTextCache.hpp"
#include "tests/support/BuildPaths.hpp"

namespace qy {
namespace {

// Texts no frame shows are let go, and only those. A whole frame asks for every text on
// screen: the values a counter passed through and the sizes of a label growing in go at the
// first whole frame without them. A text still on screen stays however long parts of the frame
// are redrawn around it, and is not rendered again.
TEST(TextCache, OnlyTextsNoFrameShowsAreLetGo) {
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        SdlTextCache cache(renderer, qy::test::FontFile());
        struct Draw {
            std::string text;
            int px;
        };
        auto frame = [&](const std::vector<Draw>& draws, bool whole) {
            cache.BeginFrame();
            for (const Draw& d : draws) ASSERT_NE(cache.Get(d.text, d.px, 0, 0), nullptr);
            if (whole) cache.WholeFrameDrawn();
        };
        // A popup grows in while its coins count up; the title stays.
        for (int i = 0; i < 8; ++i)
            frame({{"Daily gift", 30}, {"Claim", 20 + 2 * i}, {std::to_string(10 * i), 24}}, true);
        EXPECT_EQ(cache.size(), 3u + 2 * (SdlTextCache::kPassingFrames - 1))
            << "only the last few passing values and sizes are kept";
        frame({{"Daily gift", 30}, {"Claim", 34}, {"70", 24}}, true);
        for (std::uint64_t f = 0; f < SdlTextCache::kPassingFrames; ++f)
            frame({{"Daily gift", 30}, {"Claim", 34}, {"70", 24}}, true);
        EXPECT_EQ(cache.size(), 3u);
        const SdlTextCache::Texts* title = cache.Get("Daily gift", 30, 0, 0);
        // Only the counter is redrawn for a long while: the others are still on screen.
        for (std::uint64_t f = 0; f < 3 * SdlTextCache::kKeepFrames; ++f)
            frame({{"70", 24}}, false);
        EXPECT_EQ(cache.size(), 3u);
        EXPECT_EQ(cache.Get("Daily gift", 30, 0, 0)->fill, title->fill) << "not rendered again";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
}

}  // namespace
}  // namespace qy
