#pragma once

#include "platform/input/InputState.hpp"

#include "platform/math/Vector2.hpp"

namespace qy {

class Engine;

// The backend without a window or sound device: a virtual screen of a chosen size and
// input injected by tests or tools. The engine's frame loop, physics and visibility run
// exactly as on screen.
class HeadlessBackend {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit HeadlessBackend(Engine& engine, int width = kDefaultWidth,
                             int height = kDefaultHeight);

    Engine& engine() { return engine_; }

    // Pointer input in screen pixels (origin bottom-left, y up); the mouse and the first
    // finger move together, as a phone's single touch does.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // A key pressed and released (both seen in the next frame), and wheel notches.
    void TapKey(KeyCode key);
    void Scroll(float notches);

    // Runs frames of a fixed length.
    void RunFrames(int frames, float dt);
    void RunFor(float seconds, float dt);

  private:
    Engine& engine_;
};

}  // namespace qy
