#include "platform/sdl/SdlBackend.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/BannerStrip.hpp"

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

// SDL starts up with an empty Compose table and no D-Bus launcher, but only for its own
// start: the variables are gone again afterwards, and one the player set is left alone.
TEST(SdlBackendTest, StartUpLeavesThePlayersEnvironmentAsItWas) {
    struct Case {
        const char* composeBefore;
    } cases[] = {{nullptr}, {"/home/player/.XCompose"}};
    for (const Case& c : cases) {
        if (c.composeBefore)
            setenv("XCOMPOSEFILE", c.composeBefore, 1);
        else
            unsetenv("XCOMPOSEFILE");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        Engine engine;
        SdlBackend backend(engine, Hidden(SdlBackend::Renderer::Software));
        ASSERT_TRUE(backend.ok()) << backend.error();
        const char* compose = std::getenv("XCOMPOSEFILE");
        if (c.composeBefore) {
            ASSERT_NE(compose, nullptr);
            EXPECT_STREQ(compose, c.composeBefore);
        } else {
            EXPECT_EQ(compose, nullptr) << compose;
        }
        EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    }
    unsetenv("XCOMPOSEFILE");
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

// A shown banner gets its own strip of the window: the game's rectangle, the engine's screen,
// ends above it, and has the window again when the banner goes.
TEST(SdlBackendTest, TheGameEndsAboveAShownBannerStrip) {
    Engine engine;
    SdlBackend::Options o = Hidden(SdlBackend::Renderer::Software);
    o.width = 540;
    o.height = 960;
    SdlBackend backend(engine, o);
    ASSERT_TRUE(backend.ok()) << backend.error();
    backend.RunFrames(1, 1.0f / 60.0f);
    ASSERT_EQ(engine.screenHeight(), 960);
    BannerStrip& strip = BannerStrip::Of(engine);
    strip.Show(Color::FromRgba8(20, 40, 60));
    backend.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(strip.HeightFor(960), 75);
    EXPECT_EQ(engine.screenHeight(), 960 - 75);
    EXPECT_EQ(engine.screenWidth(), 498);  // 885 tall at the phone shape 9:16
    strip.Hide();
    backend.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(engine.screenHeight(), 960);
    EXPECT_EQ(engine.screenWidth(), 540);
}

// The first screen shows its banner as it starts, in the middle of a frame: that frame is
// drawn once, laid out for the game's rectangle above the banner, not drawn at the whole
// window's size first and again a frame later.
struct ShowsABannerAsItStarts : Component {
    void Update() override {
        if (shown) return;
        BannerStrip::Of(engine()).Show(Color::FromRgba8(20, 40, 60));
        shown = true;
    }
    bool shown = false;
};

TEST(SdlBackendTest, AFrameThatShowsTheBannerIsDrawnOnceAtTheGamesNewSize) {
    Engine engine;
    SdlBackend::Options o = Hidden(SdlBackend::Renderer::Software);
    o.width = 540;
    o.height = 960;
    SdlBackend backend(engine, o);
    ASSERT_TRUE(backend.ok()) << backend.error();
    engine.CreateObject("banner")->AddComponent<ShowsABannerAsItStarts>();
    backend.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(engine.screenHeight(), 960 - 75) << "the frame is laid out above the banner";
    backend.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(backend.stats().framesDrawn, 1);
}

}  // namespace
}  // namespace qy::test
