#include "platform/tween/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qy {

namespace {

// Frame deltas are summed in double; a playhead this close to the end counts as there.
constexpr double kEndSlack = 1e-6;
// A very short loop under a long frame could pass many loop ends in one step; past this
// many the rest are skipped (their callbacks would all run in the same frame anyway).
constexpr int kMaxLoopEndsPerStep = 1000;

}  // namespace

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    targetToken_ = target ? target->AliveToken() : std::weak_ptr<const void>{};
}

int TweenCore::EffectiveLoops() const {
    if (LoopDuration() <= 0.0) return 1;
    int n = loops == 0 ? 1 : loops;
    if (n < 0) return parent_ ? 1 : -1;
    return n;
}

double TweenCore::TotalDuration() const {
    int n = EffectiveLoops();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return delay + n * LoopDuration();
}

double TweenCore::Elapsed() const {
    return std::max(0.0, position_ - delay);
}

void TweenCore::RunCallback(const std::function<void()>& fn) const {
    if (!fn) return;
    // A copy: the callback may replace itself (or kill its tween) while it runs.
    auto call = fn;
    call();
}

bool TweenCore::RenderLoop(int loopIndex, double loopTime) {
    const double d = LoopDuration();
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    if (!Render(backwards ? d - loopTime : loopTime)) return false;
    if (!killed_) RunCallback(onUpdate);
    return true;
}

bool TweenCore::GotoTime(double t) {
    position_ = t;
    double local = t - delay;
    if (local < 0.0) {
        // Still waiting; a started tween sent back here (a rewinding sequence) shows its start.
        if (!started_) return true;
        local = 0.0;
    }
    if (!started_) {
        if (TargetGone()) return false;
        started_ = true;
        if (!Startup()) return false;
    }
    const double d = LoopDuration();
    const int n = EffectiveLoops();
    if (d <= 0.0) {
        // No length: shows its end at once.
        loopIndex_ = 0;
        return RenderLoop(0, 0.0);
    }
    if (n > 0) local = std::min(local, n * d);
    int k = static_cast<int>(std::floor(local / d));
    double loopTime = local - k * d;
    if (n > 0 && k >= n) {
        k = n - 1;
        loopTime = d;
    }
    if (loopIndex_ >= 0 && k > loopIndex_) {
        int first = std::max(loopIndex_, k - kMaxLoopEndsPerStep);
        for (int i = first; i < k; ++i) {
            if (!RenderLoop(i, d)) return false;
            if (killed_) return true;
            if (loopType == LoopType::Restart && !ResetToStart()) return false;
        }
    }
    loopIndex_ = k;
    return RenderLoop(k, loopTime);
}

bool TweenCore::Rewind() {
    position_ = 0.0;
    completeFired_ = false;
    if (!started_) return true;
    loopIndex_ = 0;
    return ResetToStart();
}

void TweenCore::Advance(double dt) {
    if (killed_ || paused_) return;
    double t = position_ + dt;
    const double total = TotalDuration();
    const bool ends = std::isfinite(total) && t >= total - kEndSlack;
    if (ends) t = total;
    if (!GotoTime(t)) {
        DieQuietly();
        return;
    }
    if (ends && !killed_) Finish();
}

void TweenCore::Finish() {
    if (completeFired_ || killed_) return;
    completeFired_ = true;
    RunCallback(onComplete);
    Kill(false);
}

void TweenCore::Complete() {
    if (killed_ || completing_ || completeFired_ || parent_) return;
    completing_ = true;
    double end = TotalDuration();
    if (!std::isfinite(end)) {
        // Endless: finish the current cycle.
        const double d = LoopDuration();
        int k = static_cast<int>(std::floor(Elapsed() / d));
        // From here on it is a tween of that many loops, so the end clamps like any other.
        loops = loopType == LoopType::Yoyo ? (k % 2 == 1 ? k + 1 : k + 2) : k + 1;
        end = TotalDuration();
    }
    if (!GotoTime(end)) {
        DieQuietly();
        return;
    }
    Finish();
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completing_ && !completeFired_ && !parent_) {
        Complete();
        return;
    }
    killed_ = true;
    RunCallback(onKill);
    KillChildren(false);
}

void TweenCore::DieQuietly() {
    if (killed_) return;
    killed_ = true;
    KillChildren(true);
}

}  // namespace qy
