#pragma once

#include <array>
#include <functional>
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

// One raw event as it reached the input, stamped with the frame that reads it (frames are
// counted by BeginFrame from 1). A session recording is a list of these.
struct InputEvent {
    enum class Kind { MouseMove, MouseButton, Touch, Key, Scroll, ScreenSize };
    long frame = 0;
    Kind kind = Kind::MouseMove;
    Vector2 position;   // MouseMove, Touch
    bool down = false;  // MouseButton, Key
    int finger = 0;     // Touch
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::Escape;
    float notches = 0.0f;       // Scroll
    int width = 0, height = 0;  // ScreenSize: the engine's screen in pixels

    bool operator==(const InputEvent&) const = default;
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
    // Frames begun so far; events pushed now are read by frame framesBegun() + 1.
    long framesBegun() const { return frames_; }

    // Recording: the tap sees every raw event as it is pushed, and every screen size the
    // engine is given (NoteScreenSize).
    using Tap = std::function<void(const InputEvent&)>;
    void SetTap(Tap tap) { tap_ = std::move(tap); }
    void NoteScreenSize(int width, int height);
    // Replaying: while a feed is set, events from the platform are dropped and the feed is
    // asked at the start of every frame to Inject that frame's recorded events.
    using Feed = std::function<void(long frame, InputState& input)>;
    void SetFeed(Feed feed) { feed_ = std::move(feed); }
    bool replaying() const { return static_cast<bool>(feed_); }
    // Applies a recorded pointer, touch, key or wheel event (a screen size is the caller's).
    void Inject(const InputEvent& event);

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

    // False for a platform event while a feed replays a recording.
    bool Accept(InputEvent event);
    long frames_ = 0;
    Tap tap_;
    Feed feed_;
    bool injecting_ = false;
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
