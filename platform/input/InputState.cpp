/*
 * Collects raw input between frames and turns it into the steady state that game code reads during
 * a frame. The push methods go through Accept, which drops platform events during a replay and
 * shows accepted ones to the recording tap; all but the mouse position then stay pending.
 * BeginFrame lets a replay feed Inject its events, then works through what is pending to find the
 * down and up edges and the touch phases. The static Input calls read the result from the current
 * engine.
 */
#include "platform/input/InputState.hpp"

#include <algorithm>

#include "platform/loop/Engine.hpp"

namespace qy {

bool InputState::Accept(InputEvent event) {
    if (feed_ && !injecting_) return false;
    if (tap_) {
        // Events pushed between frames are read by the next BeginFrame, which raises frames_
        // first: with 5 frames begun, the stamp is 6.
        event.frame = frames_ + 1;
        tap_(event);
    }
    return true;
}

void InputState::PushMouseMove(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    // The position takes effect at once instead of waiting for BeginFrame, and the last move wins.
    if (Accept(e)) mousePosition_ = position;
}
void InputState::PushMouseButton(bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.down = down;
    if (Accept(e)) pendingButtons_.push_back(down);
}

void InputState::PushTouch(int fingerId, Vector2 position, TouchPhase phase) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.finger = fingerId;
    e.position = position;
    e.phase = phase;
    if (Accept(e)) pendingTouches_.push_back({fingerId, position, phase});
}

void InputState::PushKey(KeyCode key, bool down) {
    // Count is one past the last key, so Index would give a slot beyond the key arrays. It is
    // dropped before the tap can record it.
    if (key == KeyCode::Count) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    if (Accept(e)) pendingKeys_.emplace_back(key, down);
}

void InputState::PushScroll(float notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.notches = notches;
    if (Accept(e)) pendingScroll_ += notches;
}

// Does not go through Accept, so sizes reach the tap even while a feed is set.
void InputState::NoteScreenSize(int width, int height) {
    if (!tap_) return;
    InputEvent e;
    e.kind = InputEvent::Kind::ScreenSize;
    e.width = width;
    e.height = height;
    e.frame = frames_ + 1;
    tap_(e);
}

void InputState::Inject(const InputEvent& event) {
    // Lets the push calls below through Accept while a feed is set.
    injecting_ = true;
    switch (event.kind) {
        case InputEvent::Kind::MouseMove:
            PushMouseMove(event.position);
            break;
        case InputEvent::Kind::MouseButton:
            PushMouseButton(event.down);
            break;
        case InputEvent::Kind::Touch:
            PushTouch(event.finger, event.position, event.phase);
            break;
        case InputEvent::Kind::Key:
            PushKey(event.key, event.down);
            break;
        case InputEvent::Kind::Scroll:
            PushScroll(event.notches);
            break;
        case InputEvent::Kind::ScreenSize:
            break;
    }
    injecting_ = false;
}

void InputState::BeginFrame() {
    ++frames_;
    // The feed runs before the pending events are read, so what it injects counts for this same
    // frame.
    if (feed_) feed_(frames_, *this);
    keyDown_.fill(false);
    keyUp_.fill(false);
    // As with the mouse button, a tap inside one frame still shows as down and up.
    for (auto [key, down] : pendingKeys_) {
        size_t i = Index(key);
        // Each event is compared with the held state the one before it left, so a repeated down on
        // a held key gives no new edge.
        if (down && !keyHeld_[i]) keyDown_[i] = true;
        if (!down && keyHeld_[i]) keyUp_[i] = true;
        keyHeld_[i] = down;
    }
    pendingKeys_.clear();
    scrollDelta_ = pendingScroll_;
    pendingScroll_ = 0.0f;

    mouseDown_ = false;
    mouseUp_ = false;
    // A press and release within one frame still shows as down and up in that frame.
    for (bool down : pendingButtons_) {
        if (down && !mouseHeld_) mouseDown_ = true;
        if (!down && mouseHeld_) mouseUp_ = true;
        mouseHeld_ = down;
    }
    pendingButtons_.clear();

    // Touches that ended last frame are gone; the rest stand still unless moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A finger that went down and up between two frames shows as begun in this frame and as
    // ended in the next, so whoever reads the phase sees the press; its end (and whatever
    // that finger did after it, such as a second tap) waits for the next frame.
    std::vector<RawTouch> nextFrame;
    for (const RawTouch& raw : pendingTouches_) {
        auto waits = [&](const RawTouch& r) { return r.fingerId == raw.fingerId; };
        // Once one event of a finger waits, its later ones must wait too, or they would overtake
        // it.
        if (std::any_of(nextFrame.begin(), nextFrame.end(), waits)) {
            nextFrame.push_back(raw);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == raw.fingerId; });
        if (it == touches_.end()) {
            // A move or an end for a finger that is not down is dropped; only Began makes a touch.
            if (raw.phase == TouchPhase::Began)
                touches_.push_back({raw.fingerId, raw.position, {}, TouchPhase::Began});
            continue;
        }
        const bool ends = raw.phase == TouchPhase::Ended || raw.phase == TouchPhase::Canceled;
        const bool ended = it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled;
        // For Began, Ended, Began from one finger in one batch, this frame shows Began, the next
        // Ended, and the one after that the second Began, once the ended touch has been removed.
        if ((it->phase == TouchPhase::Began && ends) || ended) {
            nextFrame.push_back(raw);
            continue;
        }
        // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of 10.
        it->deltaPosition += raw.position - it->position;
        it->position = raw.position;
        // A touch that began this frame stays "Began" until the next frame.
        if (it->phase != TouchPhase::Began) it->phase = raw.phase;
    }
    pendingTouches_ = std::move(nextFrame);
}

// Only button 0 is known; for any other number the answer is false without asking the engine.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Engine::Current().input().GetMouseButtonDown();
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Engine::Current().input().GetMouseButton();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Engine::Current().input().GetMouseButtonUp();
}
Vector2 Input::mousePosition() {
    return Engine::Current().input().mousePosition();
}
int Input::touchCount() {
    return Engine::Current().input().touchCount();
}
Touch Input::GetTouch(int index) {
    return Engine::Current().input().GetTouch(index);
}

bool Input::GetKeyDown(KeyCode key) {
    return Engine::Current().input().GetKeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return Engine::Current().input().GetKey(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Engine::Current().input().GetKeyUp(key);
}
float Input::mouseScrollDelta() {
    return Engine::Current().input().scrollDelta();
}

}  // namespace qy
