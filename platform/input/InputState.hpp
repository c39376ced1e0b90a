#pragma once

#include <array>
#include <utility>

#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The desktop keys the game listens to; backends map their own key codes onto these.
enum class KeyCode {
    Escape,
    PageUp,
    PageDown,
    Home,
    End,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Tab,
    LeftShift,
    RightShift,
    Count
};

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
    // Mouse wheel notches, positive when the wheel turns away from the player (up).
    void PushScroll(float notches);

    void BeginFrame();

    bool GetMouseButtonDown() const { return mouseDown_; }
    bool GetMouseButton() const { return mouseHeld_; }
    bool GetMouseButtonUp() const { return mouseUp_; }
    Vector2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
    bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }
    // Wheel notches turned since the previous frame.
    float scrollDelta() const { return scrollDelta_; }

  private:
    static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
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
    std::array<bool, kKeyCount> keyHeld_{};
    std::array<bool, kKeyCount> keyDown_{};
    std::array<bool, kKeyCount> keyUp_{};
    std::vector<std::pair<KeyCode, bool>> pendingKeys_;
    float scrollDelta_ = 0.0f;
    float pendingScroll_ = 0.0f;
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
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float mouseScrollDelta();
};

}  // namespace qy
