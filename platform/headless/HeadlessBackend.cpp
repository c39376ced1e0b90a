#include "platform/headless/HeadlessBackend.hpp"

#include <cmath>

#include "platform/loop/Engine.hpp"

namespace qy {

HeadlessBackend::HeadlessBackend(Engine& engine, int width, int height) : engine_(engine) {
    engine_.SetScreenSize(width, height);
}

void HeadlessBackend::PointerDown(Vector2 screen) {
    engine_.input().PushMouseMove(screen);
    engine_.input().PushMouseButton(true);
    engine_.input().PushTouch(0, screen, TouchPhase::Began);
}

void HeadlessBackend::PointerMove(Vector2 screen) {
    engine_.input().PushMouseMove(screen);
    engine_.input().PushTouch(0, screen, TouchPhase::Moved);
}

void HeadlessBackend::PointerUp(Vector2 screen) {
    engine_.input().PushMouseMove(screen);
    engine_.input().PushMouseButton(false);
    engine_.input().PushTouch(0, screen, TouchPhase::Ended);
}

void HeadlessBackend::TapKey(KeyCode key) {
    engine_.input().PushKey(key, true);
    engine_.input().PushKey(key, false);
}

void HeadlessBackend::Scroll(float notches) {
    engine_.input().PushScroll(notches);
}

void HeadlessBackend::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.Frame(dt);
}

void HeadlessBackend::RunFor(float seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    RunFrames(frames, dt);
}

}  // namespace qy
