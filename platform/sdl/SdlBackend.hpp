#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qy {

class Engine;

// The desktop backend: a resizable, high-DPI window (F11 or Alt+Enter for full screen),
// mouse and touch input turned into the engine's input, drawing through SDL_Renderer at the
// window's pixel size, and frame pacing at the engine's target frame rate. Closing the
// window asks the engine to quit; losing and regaining focus pauses and resumes it.
// No SDL type leaks out of this class.
class SdlBackend {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        bool software = false;
        std::string fontFile;  // empty: the default font, else the fallback font
        // A hidden window on SDL's dummy driver when no display is there (screenshots).
        bool offscreen = false;
        bool vsync = true;
        // Off: every changed frame is drawn whole instead of only where it changed.
        bool caching = true;
    };
    struct Stats {
        long framesDrawn = 0;
        long framesSkipped = 0;
        long fullFrames = 0;
        long commandsDrawn = 0;
        long pixelsDrawn = 0;
    };

    SdlBackend(Engine& engine, Options options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when SDL could not give a window and renderer; error() says why.
    bool ok() const;
    const std::string& error() const;
    // The font the texts use, or empty when none could be found.
    const std::string& fontFile() const;
    // "software" or the accelerated driver's name.
    std::string rendererName() const;

    // Runs the frame loop with real frame times until the engine quits (or maxFrames ran),
    // then tells the components the application quits.
    void Run(std::optional<int> maxFrames = std::nullopt);
    // Handles pending window and input events (without running a frame).
    void PollEvents();
    // Runs frames of a fixed length as fast as possible (screenshots, benchmarks).
    void RunFixedFrames(int frames, float dt);
    // Draws the engine's current state into an image and writes it as PNG.
    bool SaveScreenshot(const std::string& path);

    Stats stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qy
