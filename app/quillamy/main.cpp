#include <stdlib.h>

#include <algorithm>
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
#include "app/common/SessionRecording.hpp"
#include "platform/audio/ClipBaker.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/input/InputRecording.hpp"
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

// The frame length of recorded and replayed sessions.
double SessionStep(const qy::Engine& engine) {
    return 1.0 / static_cast<double>(engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60);
}

// --record: every input event from here on goes to the file with its frame.
struct Recording {
    qy::InputRecorder recorder;
    bool Start(const qy::GameOptions& options, qy::Engine& engine) {
        if (!options.record) return true;
        const auto header = qy::SessionRecording::Header(
            options, engine.screenWidth(), engine.screenHeight(), SessionStep(engine));
        if (!recorder.Open(*options.record, header)) {
            std::fprintf(stderr, "quillamy: cannot write %s\n", options.record->c_str());
            return false;
        }
        engine.input().SetTap([this](const qy::InputEvent& e) { recorder.Record(e); });
        return true;
    }
    void Finish(const qy::GameOptions& options, qy::Engine& engine) {
        if (!options.record) return;
        engine.input().SetTap({});
        recorder.Close(engine.input().framesBegun());
        std::printf("recorded %ld frames to %s\n", engine.input().framesBegun(),
                    options.record->c_str());
    }
};

int RunHeadless(const qy::GameOptions& options, const qy::InputRecording* replay) {
    // There is no sound device to hear them: the sounds are played as silent clips.
    qy::ClipBaker::SetSilent(true);
    qy::Engine engine;
    qy::HeadlessBackend backend(engine, replay ? replay->width : qy::HeadlessBackend::kDefaultWidth,
                                replay ? replay->height : qy::HeadlessBackend::kDefaultHeight);
    Recording recording;
    if (!recording.Start(options, engine)) return 1;
    qy::GameBoot::StartScenes(engine, options);
    if (!engine.failedScene().empty()) return SceneFailure(engine);
    if (replay) {
        engine.SetDrawable(false);  // a headless replay is never drawn
        // A recording holds the engine's screen sizes, so they are given to it as they are.
        backend.PinScreen(replay->width, replay->height);
        engine.input().SetFeed(
            replay->MakeFeed([&backend](int w, int h) { backend.PinScreen(w, h); }));
        const long frames = replay->LastFrame() - engine.input().framesBegun();
        backend.RunFrames(static_cast<int>(std::max(0L, frames)), static_cast<float>(replay->step));
        std::printf("replayed %ld frames of %s\n", engine.input().framesBegun(),
                    engine.activeScene().c_str());
        std::fputs(qy::SessionRecording::EndState(engine).c_str(), stdout);
        engine.NotifyQuit();
        return 0;
    }
    backend.Run(options.frames);
    recording.Finish(options, engine);
    if (!engine.failedScene().empty()) return SceneFailure(engine);
    std::printf("ran %ld frames of %s\n", engine.clock().frameCount, engine.activeScene().c_str());
    return 0;
}

int RunWindow(const qy::GameOptions& options, const qy::InputRecording* replay) {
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
    // A recorded session runs at a fixed step so that its replay follows it frame by frame.
    if (options.record || replay)
        o.fixedStep = replay ? static_cast<float>(replay->step) : 1.0f / 60.0f;
    if (replay) {
        o.width = replay->width;
        o.height = replay->height;
    }
    o.offscreen = screenshot;
    // The window does not wait for its background to be rasterised before its first frame.
    o.deferLargeSprites = !screenshot;
    if (options.fontFile) o.fontFile = *options.fontFile;
    qy::SdlBackend backend(engine, o);
    if (!backend.ok()) {
        std::fprintf(stderr, "quillamy: cannot open the window: %s\n", backend.error().c_str());
        return 1;
    }
    // Screenshots are silent; the game itself plays through the sound card when there is one.
    backend.OpenAudio(options.mute || screenshot);
    // The first frame does not wait for the sounds: they are made on a worker, which starts
    // once that frame is on screen so as not to compete with it.
    if (!screenshot) {
        qy::ClipBaker::SetBackground(true);
        qy::ClipBaker::Hold();
    }
    Recording recording;
    if (!screenshot && !recording.Start(options, engine)) return 1;
    qy::GameBoot::StartScenes(engine, options);
    if (!engine.failedScene().empty()) {
        qy::ClipBaker::Stop();
        return SceneFailure(engine);
    }
    if (replay) {
        // The window works the recorded screen sizes out again itself (the banner strip and
        // the letterbox follow the game); only a size it did not reach, a player's resize,
        // asks the window to change.
        engine.input().SetFeed(replay->MakeFeed([&backend, &engine](int w, int h) {
            if (engine.screenWidth() != w || engine.screenHeight() != h) backend.Resize(w, h);
        }));
        backend.Run(
            static_cast<int>(std::max(0L, replay->LastFrame() - engine.input().framesBegun())));
        qy::ClipBaker::Stop();
        std::printf("replayed %ld frames of %s\n", engine.input().framesBegun(),
                    engine.activeScene().c_str());
        std::fputs(qy::SessionRecording::EndState(engine).c_str(), stdout);
        return 0;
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
    recording.Finish(options, engine);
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
    // A replay plays on a scratch data folder, holding the values stored when the session was
    // recorded, unless --data-dir names one: it never touches the player's own progress.
    std::optional<qy::InputRecording> replay;
    std::filesystem::path scratch;
    if (options->replay) {
        replay = qy::SessionRecording::PrepareReplay(*options, error);
        if (!replay) {
            std::fprintf(stderr, "quillamy: cannot replay %s\n", error.c_str());
            return 2;
        }
        if (!options->dataDir) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "quillamy-replay-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::fprintf(stderr, "quillamy: cannot make a scratch data folder\n");
                return 1;
            }
            scratch = pattern;
            options->dataDir = pattern;
        }
    }
    if (options->record) qy::SessionRecording::PrepareRecord(*options);
    const std::filesystem::path dataDir =
        options->dataDir ? std::filesystem::path(*options->dataDir) : qy::DataDir::Default();
    if (std::optional<std::string> problem = options->CheckPaths(dataDir)) {
        std::fprintf(stderr, "quillamy: %s\n", problem->c_str());
        return 2;
    }
    qy::GameBoot::Prepare(*options);
    if (replay) qy::SessionRecording::RestorePrefs(*replay);
    const qy::InputRecording* played = replay ? &*replay : nullptr;
    int rc = options->headless ? RunHeadless(*options, played) : RunWindow(*options, played);
    qy::GameBoot::Shutdown();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return rc;
}
