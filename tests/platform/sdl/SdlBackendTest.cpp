#include "platform/sdl/SdlBackend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/loop/Engine.hpp"

namespace qy::test {
namespace {

SdlBackend::Options Hidden(SdlBackend::Renderer renderer) {
    SdlBackend::Options o;
    o.offscreen = true;
    o.vsync = false;
    o.renderer = renderer;
    return o;
}

TEST(SdlBackendTest, TheRendererSaysWhichItIsAndWhy) {
    // Without a display, SDL's dummy video driver has no OpenGL at all: auto draws in
    // software, and so does asking for it.
    struct Case {
        SdlBackend::Renderer asked;
        const char* reasonFragment;
    } cases[] = {{SdlBackend::Renderer::Auto, ""},
                 {SdlBackend::Renderer::Software, "asked for software drawing"}};
    for (const Case& c : cases) {
        Engine engine;
        SdlBackend backend(engine, Hidden(c.asked));
        ASSERT_TRUE(backend.ok()) << backend.error();
        EXPECT_EQ(backend.rendererName(), "software");
        EXPECT_FALSE(backend.rendererReason().empty());
        EXPECT_NE(backend.rendererReason().find(c.reasonFragment), std::string::npos)
            << backend.rendererReason();
    }
}

TEST(SdlBackendTest, F3ShowsAndHidesThePerformanceOverlay) {
    Engine engine;
    SdlBackend::Options o = Hidden(SdlBackend::Renderer::Software);
    o.perfOverlay = true;
    SdlBackend backend(engine, o);
    ASSERT_TRUE(backend.ok()) << backend.error();
    EXPECT_TRUE(backend.perfOverlayVisible());
    for (bool expected : {false, true}) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = SDLK_F3;
        ASSERT_EQ(SDL_PushEvent(&ev), 1);
        backend.PollEvents();
        EXPECT_EQ(backend.perfOverlayVisible(), expected);
    }
}

}  // namespace
}  // namespace qy::test
