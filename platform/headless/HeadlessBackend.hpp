#pragma once

#include <optional>
#include <string>

#include "platform/backend/Backend.hpp"
#include "platform/input/InputState.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Engine;

// The backend without a window or sound device: a virtual screen of a chosen size and
// input injected by tests or tools. The engine's frame loop, physics and visibility run
// exactly as on screen (a run that will never draw may tell the engine, see
// Engine::SetDrawable). Drawing is off unless asked for, since most runs never look at the
// picture; with it on, every frame's draw list is built and counted.
class HeadlessBackend : public Backend {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit HeadlessBackend(Engine& engine, int width = kDefaultWidth,
                             int height = kDefaultHeight);

    std::string_view name() const override { return "headless"; }
    bool ok() const override { return true; }
    const std::string& error() const override { return error_; }

    // The virtual screen is the whole surface; a resize changes the engine's screen at once.
    Size surfaceSize() const override;
    void Resize(int width, int height) override;
    // There is no desktop to fill: the flag is kept so that settings read back what they set.
    bool fullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }

    // Input is injected through the calls below, so there are no events to collect.
    void PollEvents() override {}
    // Pointer input in screen pixels (origin bottom-left, y up); the mouse and the first
    // finger move together, as a phone's single touch does.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // A key pressed and released (both seen in the next frame), and wheel notches.
    void TapKey(KeyCode key);
    void Scroll(float notches);

    // There is no clock to keep: Run plays frames of the target rate's length back to back
    // (60 frames when no limit is given, since a headless game would never end otherwise).
    void Run(std::optional<int> maxFrames = std::nullopt) override;
    void RunFrames(int frames, float dt) override;
    void RunFor(float seconds, float dt);

    // The engine's screen is this size from now on, whatever the banner strip does: a replay
    // gives the screen the size the recorded session had (the window's letterboxed game
    // rectangle, which this backend would not work out the same way).
    void PinScreen(int width, int height);

    // Installs the silent recording device (there is no sound card to open).
    void OpenAudio(bool mute) override;

    long framesPresented() const { return framesPresented_; }

  protected:
    void Present(const DrawList& frame) override;

  private:
    // The virtual window; the engine's screen is what a banner strip leaves of it.
    void FitBannerStrip();

    int windowWidth_ = kDefaultWidth;
    int windowHeight_ = kDefaultHeight;
    unsigned stripVersion_ = 0;
    bool pinned_ = false;
    std::string error_;
    bool fullscreen_ = false;
    long framesPresented_ = 0;
};

}  // namespace qy
