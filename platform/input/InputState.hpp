#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys the game reads (aiming from the keyboard on a desktop).
enum class KeyCode { LeftArrow, RightArrow, Space, Return, Tab, LeftShift, RightShift, Count };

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
    void PushKey(KeyCode key, bool down);

    void BeginFrame();

    bool GetMouseButtonDown() const { return mouseDown_; }
    bool GetMouseButton() const { return mouseHeld_; }
    bool GetMouseButtonUp() const { return mouseUp_; }
    Vector2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // Held this frame; went down this frame; came up this frame. A press and release between
    // two frames still shows as down and up in the next one.
    bool GetKey(KeyCode key) const { return Bit(keysHeld_, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(keysDown_, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(keysUp_, key); }

  private:
    static bool Bit(unsigned mask, KeyCode key) {
        return (mask >> static_cast<unsigned>(key)) & 1u;
    }
    struct RawKey {
        KeyCode key;
        bool down;
    };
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
    unsigned keysHeld_ = 0;
    unsigned keysDown_ = 0;
    unsigned keysUp_ = 0;
    std::vector<RawKey> pendingKeys_;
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
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace qy
