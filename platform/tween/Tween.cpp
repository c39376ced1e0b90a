/*
 * Forwards each call on a handle to the core it weakly refers to, doing nothing when that core is
 * gone. Settings and controls go through Live, which also rejects killed cores, while the plain
 * getters lock directly and can still read a killed core that something holds.
 */
#include "platform/tween/Tween.hpp"

namespace qy {

std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = core_.lock();
    return core && !core->killed() ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Refused after the start because the playhead counts the delay, so a change would shift the
    // position already reached.
    if (auto c = Live(); c && !c->started()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int n, LoopType type) {
    if (auto c = Live(); c && !c->started()) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 is endless and 3 stays 3.
        c->loops = n < 0 ? -1 : (n == 0 ? 1 : n);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = Live()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Live(); c && !c->started()) c->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    // The core has one target, so this replaces an earlier one.
    if (auto c = Live()) c->SetTarget(target.get());
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Live()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Live()) c->onKill = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Live()) c->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto c = Live(); c && !c->nested()) c->Kill(complete);
}

void Tween::Complete() {
    if (auto c = Live(); c && !c->nested()) c->Complete();
}

void Tween::Pause() {
    // Only Advance looks at the paused flag, and a sequence steps its tweens without Advance.
    if (auto c = Live(); c && !c->nested()) c->SetPaused(true);
}

void Tween::Play() {
    if (auto c = Live(); c && !c->nested()) c->SetPaused(false);
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    // Reads the tween's own flag: one inside a paused sequence still reports playing.
    auto c = Live();
    return c && !c->paused();
}

float Tween::elapsed() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->Elapsed()) : 0.0f;
}

float Tween::duration() const {
    auto c = core_.lock();
    // Leaves out delay and loops: three loops of 0.5 s after a 1 s delay give 0.5.
    return c ? static_cast<float>(c->LoopDuration()) : 0.0f;
}

float Tween::delay() const {
    auto c = core_.lock();
    return c ? c->delay : 0.0f;
}

std::string Tween::id() const {
    auto c = core_.lock();
    return c ? c->id : std::string{};
}

}  // namespace qy
