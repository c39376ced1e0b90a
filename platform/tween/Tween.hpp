#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenCore.hpp"

namespace qy {

// A weak handle to a running tween (or sequence). Every operation on a tween that has
// ended or been killed does nothing, so game code may keep handles around freely. Settings
// chain: Tweens::Move(t, p, 0.3f).SetEase(Ease::Linear).SetId("slide").OnComplete(fn).
// Settings take effect only before the tween starts (before its delay has passed).
// A tween placed in a sequence is played and controlled by that sequence: Kill, Complete,
// Pause and Play on its own handle do nothing.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // n loops (-1: endless; 0 counts as 1).
    Tween& SetLoops(int n, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // The end value is an offset from the value the tween starts from.
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: when it is destroyed the tween dies quietly. Tweens made
    // for a transform or renderer are tied to it already; use this on sequences of
    // callbacks that reach into a component.
    Tween& SetTarget(Ref<Object> target);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    // After every step that changed the value.
    Tween& OnUpdate(std::function<void()> fn);

    // Stops the tween (OnKill runs); with complete it first jumps to its end and runs
    // OnComplete (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end, runs OnComplete then OnKill. An endless tween ends its current
    // cycle: a Restart loop rests on its end value, a Yoyo loop on its start value.
    void Complete();
    void Pause();
    void Play();

    // Not yet ended nor killed.
    bool IsActive() const;
    // Active and not paused (waiting out its delay counts as playing).
    bool IsPlaying() const;
    // Seconds played past the delay, every loop counted.
    float elapsed() const;
    // One loop's length in seconds.
    float duration() const;
    float delay() const;
    std::string id() const;

    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

  protected:
    std::shared_ptr<TweenCore> Live() const;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace qy
