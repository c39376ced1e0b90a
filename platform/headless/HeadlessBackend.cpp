/*
 * Drives the engine without a window: frames are played in a plain loop with a given time step,
 * and pointer, key and wheel calls push straight into the engine's input. The window size is kept
 * here, and the engine's screen is that size less the banner strip's height. RunFrames compares
 * the strip's version before each frame and refits the screen when it has changed, until PinScreen
 * fixes the size.
 */
#include "platform/headless/HeadlessBackend.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/BannerStrip.hpp"

namespace qy {

HeadlessBackend::HeadlessBackend(Engine& engine, int width, int height)
    : Backend(engine), windowWidth_(width), windowHeight_(height) {
    engine.SetScreenSize(width, height);
}

void HeadlessBackend::FitBannerStrip() {
    const BannerStrip& strip = BannerStrip::Of(engine());
    // Noted even when pinned; otherwise RunFrames would see an old version and call this again
    // before each frame.
    stripVersion_ = strip.version();
    if (pinned_) return;
    engine().SetScreenSize(windowWidth_, windowHeight_ - strip.HeightFor(windowHeight_));
}

void HeadlessBackend::PinScreen(int width, int height) {
    pinned_ = true;
    windowWidth_ = width;
    windowHeight_ = height;
    engine().SetScreenSize(width, height);
}

Backend::Size HeadlessBackend::surfaceSize() const {
    return {engine().screenWidth(), engine().screenHeight()};
}

void HeadlessBackend::Resize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    FitBannerStrip();
}

void HeadlessBackend::PointerDown(Vector2 screen) {
    engine().input().PushMouseMove(screen);
    engine().input().PushMouseButton(true);
    engine().input().PushTouch(0, screen, TouchPhase::Began);
}

void HeadlessBackend::PointerMove(Vector2 screen) {
    engine().input().PushMouseMove(screen);
    engine().input().PushTouch(0, screen, TouchPhase::Moved);
}

void HeadlessBackend::PointerUp(Vector2 screen) {
    engine().input().PushMouseMove(screen);
    engine().input().PushMouseButton(false);
    engine().input().PushTouch(0, screen, TouchPhase::Ended);
}

void HeadlessBackend::Run(std::optional<int> maxFrames) {
    // A target rate of zero or less counts as 1, which keeps the division valid.
    const float dt = 1.0f / static_cast<float>(std::max(1, engine().targetFrameRate()));
    RunFrames(maxFrames.value_or(60), dt);
    engine().NotifyQuit();
}

void HeadlessBackend::TapKey(KeyCode key) {
    engine().input().PushKey(key, true);
    engine().input().PushKey(key, false);
}

void HeadlessBackend::Scroll(float notches) {
    engine().input().PushScroll(notches);
}

void HeadlessBackend::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !engine().quitRequested(); ++i) {
        if (BannerStrip::Of(engine()).version() != stripVersion_) FitBannerStrip();
        engine().Frame(dt);
    }
}

void HeadlessBackend::RunFor(float seconds, float dt) {
    // Rounds up so that a part frame is still played, while the small subtraction absorbs float
    // error: with dt 0.25, 1 s gives ceil(3.9999) = 4 frames and 1.1 s gives 5. dt must be above
    // zero.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    RunFrames(frames, dt);
}

void HeadlessBackend::OpenAudio(bool /*mute*/) {
    engine().GetSystem<AudioSystem>().SetDevice(std::make_unique<HeadlessAudioDevice>());
}

void HeadlessBackend::Present(const DrawList& /*frame*/) {
    ++framesPresented_;
}

}  // namespace qy
