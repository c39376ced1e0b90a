#include "platform/backend/Backend.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/BannerStrip.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sdl/SdlBackend.hpp"

namespace qy {
namespace {

// Every backend is driven here through the interface only, as the game's start-up and a
// future phone backend's would be: whatever one backend does differently shows up as a
// failing case of the same check.
struct BackendCase {
    const char* name;
    std::function<std::unique_ptr<Backend>(Engine&)> make;
};

std::unique_ptr<Backend> MakeHeadless(Engine& engine) {
    auto backend = std::make_unique<HeadlessBackend>(engine, 540, 960);
    backend->SetDrawing(true);
    return backend;
}

std::unique_ptr<Backend> MakeSdl(Engine& engine) {
    // A hidden window drawn in software; SDL's dummy video driver when there is no display.
    SdlBackend::Options o;
    o.offscreen = true;
    o.renderer = SdlBackend::Renderer::Software;
    o.vsync = false;
    return std::make_unique<SdlBackend>(engine, o);
}

class BackendTest : public ::testing::TestWithParam<BackendCase> {
  protected:
    void SetUp() override {
        backend = GetParam().make(engine);
        ASSERT_TRUE(backend->ok()) << backend->error();
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    Engine engine;
    std::unique_ptr<Backend> backend;
};

TEST_P(BackendTest, ResizingMovesTheEngineScreenInsideTheSurface) {
    struct Size {
        int w, h;
    } sizes[] = {{360, 640}, {800, 600}, {300, 900}};
    for (auto s : sizes) {
        backend->Resize(s.w, s.h);
        backend->PollEvents();
        Backend::Size surface = backend->surfaceSize();
        EXPECT_EQ(surface.width, s.w) << s.w << "x" << s.h;
        EXPECT_EQ(surface.height, s.h) << s.w << "x" << s.h;
        // The engine's screen is the surface or the part of it the game keeps, never larger,
        // and it fills the surface in at least one direction.
        EXPECT_LE(engine.screenWidth(), surface.width);
        EXPECT_LE(engine.screenHeight(), surface.height);
        EXPECT_TRUE(engine.screenWidth() == surface.width ||
                    engine.screenHeight() == surface.height)
            << engine.screenWidth() << "x" << engine.screenHeight() << " in " << s.w << "x" << s.h;
    }
}

TEST_P(BackendTest, FullScreenReadsBackWhatWasSet) {
    for (bool on : {true, false, false, true}) {
        backend->SetFullscreen(on);
        EXPECT_EQ(backend->fullscreen(), on);
    }
}

TEST_P(BackendTest, FramesStopAtTheQuitRequestAndRunEndsWithTheQuitNotice) {
    backend->RunFrames(4, 1.0f / 60.0f);
    EXPECT_EQ(engine.clock().frameCount, 4);
    EXPECT_NEAR(engine.clock().time, 4.0 / 60.0, 1e-6);

    struct QuitCounter : Component {
        int* quits = nullptr;
        void OnApplicationQuit() override { ++*quits; }
    };
    int quits = 0;
    engine.CreateObject("counter")->AddComponent<QuitCounter>()->quits = &quits;
    backend->Run(3);
    EXPECT_EQ(engine.clock().frameCount, 7);
    EXPECT_EQ(quits, 1);

    engine.RequestQuit();
    backend->RunFrames(5, 1.0f / 60.0f);
    backend->Run(5);
    EXPECT_EQ(engine.clock().frameCount, 7);
}

TEST_P(BackendTest, EachFrameIsBuiltForTheEngineScreenWhileDrawingIsOn) {
    backend->Resize(360, 640);
    backend->RunFrames(1, 1.0f / 60.0f);
    ASSERT_TRUE(backend->drawing());
    EXPECT_EQ(backend->lastFrame().width, engine.screenWidth());
    EXPECT_EQ(backend->lastFrame().height, engine.screenHeight());

    backend->SetDrawing(false);
    backend->Resize(300, 900);
    backend->RunFrames(1, 1.0f / 60.0f);
    EXPECT_NE(backend->lastFrame().height, engine.screenHeight()) << "a frame was drawn while off";
}

TEST_P(BackendTest, MutedAudioIsTheSilentRecordingDevice) {
    backend->OpenAudio(true);
    EXPECT_NE(engine.GetSystem<AudioSystem>().recording(), nullptr);
}

TEST_P(BackendTest, TheEngineRunsOnAfterItsBackendIsGone) {
    backend->RunFrames(1, 1.0f / 60.0f);
    backend.reset();
    // A frame must not call into the destroyed backend's drawing (the sanitizer build
    // reports a use after free if it does).
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine.clock().frameCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest,
                         ::testing::Values(BackendCase{"headless", MakeHeadless},
                                           BackendCase{"sdl", MakeSdl}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessBackend, PresentsOneFrameForEachEngineFrameOnlyWhileDrawing) {
    Engine engine;
    HeadlessBackend backend(engine, 540, 960);
    backend.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(backend.framesPresented(), 0);
    backend.SetDrawing(true);
    backend.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(backend.framesPresented(), 3);
}

// A replay hands the engine the screen sizes the recorded session had; the banner strip
// must not cut its height down a second time.
TEST(HeadlessBackend, APinnedScreenKeepsItsSizeWhenTheBannerShows) {
    Engine engine;
    HeadlessBackend backend(engine, 540, 960);
    BannerStrip::Of(engine).Show(Color::black());
    backend.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(engine.screenHeight(), 960 - BannerStrip::Of(engine).HeightFor(960));
    backend.PinScreen(498, 885);
    BannerStrip::Of(engine).Hide();
    backend.RunFrames(1, 1.0f / 60.0f);
    BannerStrip::Of(engine).Show(Color::black());
    backend.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(engine.screenWidth(), 498);
    EXPECT_EQ(engine.screenHeight(), 885);
}

}  // namespace
}  // namespace qy
