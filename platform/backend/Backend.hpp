#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/DrawList.hpp"

namespace qy {

class Engine;

// What a backend owes the engine. The engine itself never touches a window, an event queue,
// a clock or a sound card: everything that differs between the desktop (sdl/), the headless
// runner (headless/) and a phone lives behind this class. A new platform fills in each duty
// below; the engine, the game and the tests stay as they are.
//
// The duties, in the order a frame needs them:
//   windowing - the drawing surface's size, resizes and full screen; the engine is told its
//               screen size (SetScreenSize) whenever the surface changes;
//   input     - platform events turned into the engine's InputState (pointer, touches, keys),
//               in screen pixels with the origin bottom-left and y up;
//   timing    - who calls Engine::Frame and with which delta, and how frames are paced;
//   drawing   - presenting a finished frame's DrawList on the surface;
//   audio     - putting an AudioDevice on the engine's AudioSystem.
class Backend {
  public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    explicit Backend(Engine& engine) : engine_(engine) {}
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    Engine& engine() const { return engine_; }
    // Short name for logs and the performance overlay ("sdl", "headless").
    virtual std::string_view name() const = 0;

    // Start-up. A backend whose surface could not be made says so here instead of throwing,
    // so the program can print a clear message and exit; error() says why.
    virtual bool ok() const = 0;
    virtual const std::string& error() const = 0;

    // --- Windowing. The size is the whole surface in its own pixels; the engine's screen
    // may be a part of it (the game keeps a phone's shape inside a wider window).
    virtual Size surfaceSize() const = 0;
    // Asks for a new surface size. A phone cannot honour it and may ignore it; a desktop
    // window resizes and the engine's screen follows.
    virtual void Resize(int width, int height) = 0;
    virtual bool fullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;

    // --- Input. Turns pending platform events (pointer, fingers, keys, window and
    // app-lifecycle notices) into engine input, quit and pause requests. Called once per
    // frame before Engine::Frame by the loops below; input arrives between frames, never
    // during one, so game code sees a frame's input all at once.
    virtual void PollEvents() = 0;

    // --- Timing. Run drives the game until the engine asks to quit (or maxFrames ran), with
    // real frame times paced at the engine's target rate where there is a clock to keep, and
    // tells the components the application quits at the end. RunFrames runs frames of a
    // fixed length as fast as possible (screenshots, benchmarks, tests) and stops early on
    // a quit request.
    virtual void Run(std::optional<int> maxFrames = std::nullopt) = 0;
    virtual void RunFrames(int frames, float dt) = 0;

    // --- Drawing. While drawing is on, every engine frame builds its DrawList (backend-free
    // and testable) and hands it to Present. The backend only turns commands into pixels;
    // what to draw is decided above it. A backend that draws turns this on at start-up.
    void SetDrawing(bool on);
    bool drawing() const { return drawing_; }
    // The last frame built, for checks of what would be on screen.
    const DrawList& lastFrame() const { return frame_; }

    // --- Audio. Installs the backend's sound output on the engine; with mute (or when there
    // is no sound device) the silent recording device, so the game runs the same without one.
    virtual void OpenAudio(bool mute) = 0;

  protected:
    virtual void Present(const DrawList& frame) = 0;

  private:
    Engine& engine_;
    bool drawing_ = false;
    DrawList frame_;
};

}  // namespace qy
