#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Backend.hpp"

namespace qy {

class Engine;

// The desktop backend: a resizable, high-DPI window (F11 or Alt+Enter for full screen),
// mouse and touch input turned into the engine's input, drawing through SDL_Renderer at the
// window's pixel size, and frame pacing at the engine's target frame rate. Closing the
// window asks the engine to quit; losing and regaining focus pauses and resumes it.
// No SDL type leaks out of this class.
class SdlBackend : public Backend {
  public:
    // Auto takes the accelerated renderer on a real GPU and software drawing when the only
    // OpenGL there is a software rasteriser (llvmpipe, softpipe, swrast), where drawing on
    // the CPU directly costs several times less; the log says which and why.
    enum class Renderer { Auto, Accelerated, Software };
    struct Options {
        int width = 540;
        int height = 960;
        Renderer renderer = Renderer::Auto;
        std::string fontFile;  // empty: the default font, else the fallback font
        // A hidden window on SDL's dummy driver when no display is there (screenshots).
        bool offscreen = false;
        bool vsync = true;
        // Off: every frame is drawn whole instead of only where it changed (comparisons).
        bool caching = true;
        // The performance overlay from the start (F3 shows and hides it).
        bool perfOverlay = false;
        // Above 0: every frame of Run advances the game by this many seconds (still paced in
        // real time), so that a recorded session replays exactly.
        float fixedStep = 0.0f;
        // The first screen's background is drawn from a quick stand-in until its own picture
        // is rasterised on another thread, so the first frame does not wait for it. Off for
        // screenshots and comparisons, whose pixels must not depend on a thread's speed.
        bool deferLargeSprites = false;
    };
    struct Stats {
        long framesDrawn = 0;
        long framesSkipped = 0;
        long fullFrames = 0;
        long commandsDrawn = 0;
        long pixelsDrawn = 0;
    };

    SdlBackend(Engine& engine, Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::string_view name() const override { return "sdl"; }
    // False when SDL could not give a window and renderer; error() says why.
    bool ok() const override;
    const std::string& error() const override;
    // The font the texts use, or empty when none could be found.
    const std::string& fontFile() const;
    // "software" or the accelerated driver's name.
    std::string rendererName() const;
    // Why that renderer, in words (also in the log).
    const std::string& rendererReason() const;
    bool perfOverlayVisible() const;
    void SetPerfOverlay(bool on);

    // The window's drawing size in pixels (larger than its size in points on high DPI).
    Size surfaceSize() const override;
    void Resize(int width, int height) override;
    bool fullscreen() const override;
    void SetFullscreen(bool on) override;

    // Runs the frame loop with real frame times until the engine quits (or maxFrames ran),
    // then tells the components the application quits.
    void Run(std::optional<int> maxFrames = std::nullopt) override;
    // Handles pending window and input events (without running a frame).
    void PollEvents() override;
    // Runs frames of a fixed length as fast as possible (screenshots, benchmarks); window
    // events are still handled between them.
    void RunFrames(int frames, float dt) override;
    // The sound card through SDL, or the silent device with mute or without one.
    void OpenAudio(bool mute) override;
    // Draws the engine's current state into an image and writes it as PNG.
    [[nodiscard]] bool SaveScreenshot(const std::string& path);

    Stats stats() const;

  protected:
    void Present(const DrawList& frame) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qy
