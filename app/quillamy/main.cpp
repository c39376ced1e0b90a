#include <cstdio>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameBoot.hpp"
#include "app/common/GameOptions.hpp"
#include "platform/audio/ClipBaker.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/store/DataDir.hpp"

namespace {

// A scene that cannot be built leaves nothing to play: the run stops and fails, naming it (the
// log line before says which file and field).
int SceneFailure(const qy::Engine& engine) {
    std::fprintf(stderr, "quillamy: the scene \"%s\" cannot load; see the error above\n",
                 engine.failedScene().c_str());
    return 1;
}

int RunHeadless(const qy::GameOptions& options) {
    qy::Engine engine;
    qy::HeadlessBackend backend(engine);
    qy::GameBoot::StartScenes(engine, options);
    if (!engine.failedScene().empty()) return SceneFailure(engine);
    backend.Run(options.frames);
    if (!engine.failedScene().empty()) return SceneFailure(engine);
    std::printf("ran %ld frames of %s\n", engine.clock().frameCount, engine.activeScene().c_str());
    return 0;
}

int RunWindow(const qy::GameOptions& options) {
    const bool screenshot = options.screenshot.has_value();
    qy::Engine engine;
    qy::SdlBackend::Options o;
    o.width = options.windowWidth;
    o.height = options.windowHeight;
    // Screenshots are made the same way everywhere: software drawing, hidden window, and
    // SDL's dummy video driver when there is no display.
    using Renderer = qy::SdlBackend::Renderer;
    o.renderer = screenshot || options.renderer == "software" ? Renderer::Software
                 : options.renderer == "accelerated"          ? Renderer::Accelerated
                                                              : Renderer::Auto;
    o.perfOverlay = options.perfOverlay;
    o.offscreen = screenshot;
    if (options.fontFile) o.fontFile = *options.fontFile;
    qy::SdlBackend backend(engine, o);
    if (!backend.ok()) {
        std::fprintf(stderr, "quillamy: cannot open the window: %s\n", backend.error().c_str());
        return 1;
    }
    // Screenshots are silent; the game itself plays through the sound card when there is one.
    backend.OpenAudio(options.mute || screenshot);
    // The first frame does not wait for the sounds: they are made on a worker meanwhile.
    if (!screenshot) qy::ClipBaker::SetBackground(true);
    qy::GameBoot::StartScenes(engine, options);
    if (!engine.failedScene().empty()) {
        qy::ClipBaker::Stop();
        return SceneFailure(engine);
    }
    if (screenshot) {
        const float dt = 1.0f / static_cast<float>(engine.targetFrameRate());
        backend.RunFrames(options.frames.value_or(60), dt);
        if (!engine.failedScene().empty()) {
            engine.NotifyQuit();
            return SceneFailure(engine);
        }
        bool saved = backend.SaveScreenshot(*options.screenshot);
        engine.NotifyQuit();
        if (!saved) {
            std::fprintf(stderr, "quillamy: cannot write %s\n", options.screenshot->c_str());
            return 1;
        }
        std::printf("wrote %s (%dx%d) after %ld frames of %s\n", options.screenshot->c_str(),
                    engine.screenWidth(), engine.screenHeight(), engine.clock().frameCount,
                    engine.activeScene().c_str());
        return 0;
    }
    backend.Run(options.frames);
    qy::ClipBaker::Stop();
    if (!engine.failedScene().empty()) return SceneFailure(engine);
    return 0;
}

// Pictures and sounds are large blocks made and let go in bursts (a new screen's sprites on
// several threads, the music on the sound worker). By default glibc raises its threshold for
// giving such blocks their own pages as soon as one is freed, and gives each thread an arena
// of its own, so the memory of a screen that went away stays with the process. A fixed
// threshold and two arenas hand it back.
void KeepMemoryReturnable() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepMemoryReturnable();
    std::string error;
    auto options = qy::GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quillamy: %s\n%s", error.c_str(), qy::GameOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(qy::GameOptions::Usage(), stdout);
        return 0;
    }
    const std::filesystem::path dataDir =
        options->dataDir ? std::filesystem::path(*options->dataDir) : qy::DataDir::Default();
    if (std::optional<std::string> problem = options->CheckPaths(dataDir)) {
        std::fprintf(stderr, "quillamy: %s\n", problem->c_str());
        return 2;
    }
    qy::GameBoot::Prepare(*options);
    int rc = options->headless ? RunHeadless(*options) : RunWindow(*options);
    qy::GameBoot::Shutdown();
    return rc;
}
