#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch state of the current frame. Backends (and tests) feed raw events in
// between frames; BeginFrame turns them into this frame's state.
class InputState {
  public:
    // Raw events, in screen pixels with y up.
    void PushMouseMove(Vector2 position);
    void PushMouseButton(bool down);
    void PushTouch(int fingerId, Vector2 position, TouchPhase phase);

    void BeginFrame();

    bool GetMouseButtonDown() const { return mouseDown_; }
    bool GetMouseButton() const { return mouseHeld_; }
    bool GetMouseButtonUp() const { return mouseUp_; }
    Vector2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    struct RawTouch {
        int fingerId;
        Vector2 position;
        TouchPhase phase;
    };
    Vector2 mousePosition_;
    bool mouseHeld_ = false;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    std::vector<bool> pendingButtons_;
    std::vector<Touch> touches_;
    std::vector<RawTouch> pendingTouches_;
};

// Static access to the running engine's input, in the style the game code expects.
class Input {
  public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace qy
