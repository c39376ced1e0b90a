/*
 * Builds a timeline of tweens and callbacks sorted by start time, then plays it by moving one
 * cursor. Additions take their start from duration_, lastStart_ or the caller, and are refused
 * once started_ is set, so items_ keeps its shape during play. Render compares the old cursor with
 * the new one to choose which items to step, and a false from a tween is passed up to end the
 * whole sequence.
 */
#include "platform/tween/SequenceCore.hpp"

#include <algorithm>

#include "platform/debug/Debug.hpp"

namespace qy {

bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>& tween) const {
    if (started_) {
        Debug::LogError("Sequence: cannot add to a sequence that has started");
        return false;
    }
    if (!tween) return false;
    if (tween.get() == this || tween->started_ || tween->killed_ || tween->parent_) {
        Debug::LogError("Sequence: a tween can be added only once and before it starts");
        return false;
    }
    return true;
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween) {
    // Must be set before Recompute: an endless tween counts as one loop only when it has a parent,
    // and would otherwise make duration_ infinite.
    tween->parent_ = this;
    lastStart_ = at;
    // Items stay ordered by start time so forward play meets them in time order.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double t, const Item& item) { return t < item.start; });
    items_.insert(pos, Item{at, std::move(tween), {}});
    Recompute();
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    if (!CanAdd(tween)) return false;
    Place(duration_, std::move(tween));
    return true;
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    if (!CanAdd(tween)) return false;
    Place(lastStart_, std::move(tween));
    return true;
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!CanAdd(tween)) return false;
    Place(std::max(0.0, at), std::move(tween));
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (started_) return false;
    // A Join after an interval starts with the interval: with 1.0 s placed and 0.5 s added, Join
    // uses 1.0 and Append uses 1.5.
    lastStart_ = duration_;
    duration_ += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

bool SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (started_) return false;
    at = std::max(0.0, at);
    lastStart_ = at;
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double t, const Item& item) { return t < item.start; });
    items_.insert(pos, Item{at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return true;
}

// Only grows duration_, because intervals are recorded nowhere else and a fresh maximum over the
// tweens would lose them.
void SequenceCore::Recompute() {
    for (const Item& item : items_)
        if (item.tween) duration_ = std::max(duration_, item.start + item.tween->TotalDuration());
}

bool SequenceCore::UsesTarget(const void* target) const {
    if (TweenCore::UsesTarget(target)) return true;
    for (const Item& item : items_)
        if (item.tween && item.tween->UsesTarget(target)) return true;
    return false;
}

bool SequenceCore::Startup() {
    // Settings of the tweens inside may have changed since they were added.
    Recompute();
    cursorSet_ = false;
    return true;
}

bool SequenceCore::Render(double x) {
    // The ease may overshoot, hence the clamp; a zero length skips the division.
    if (duration_ > 0.0)
        x = std::clamp(EaseValue(ease, static_cast<float>(x / duration_)) * duration_, 0.0,
                       duration_);
    const bool first = !cursorSet_;
    const double prev = cursor_;
    cursor_ = x;
    cursorSet_ = true;
    if (first || x >= prev) {
        for (size_t i = 0; i < items_.size() && !killed_; ++i) {
            Item& item = items_[i];
            if (!item.tween) {
                // The span is open at prev and closed at x: a callback at 0.5 runs on the step
                // from 0.4 to 0.5, not again from 0.5 to 0.6. A first step has no prev, so it
                // includes time 0.
                if ((first || prev < item.start) && item.start <= x) RunCallback(item.callback);
                continue;
            }
            TweenCore& t = *item.tween;
            const double end = item.start + t.TotalDuration();
            if (x < item.start || (!first && prev >= end)) continue;
            // A long step still lands on the exact end: start 1.0, length 0.5 and x 1.8 give 1.5 -
            // 1.0 = 0.5.
            if (!t.GotoTime(std::min(x, end) - item.start)) return false;
            // Nested tweens do not pass through Finish, so OnComplete runs here and the tween
            // stays unkilled, ready to be rewound.
            if (x >= end && !t.completeFired_ && !killed_) {
                t.completeFired_ = true;
                RunCallback(t.onComplete);
            }
        }
    } else {
        for (size_t i = items_.size(); i-- > 0 && !killed_;) {
            Item& item = items_[i];
            if (!item.tween) {
                if (x <= item.start && item.start < prev) RunCallback(item.callback);
                continue;
            }
            TweenCore& t = *item.tween;
            const double end = item.start + t.TotalDuration();
            if (prev < item.start || x >= end || !t.started_) continue;
            // Lets OnComplete run again when a later loop plays forwards past the end.
            t.completeFired_ = false;
            if (!t.GotoTime(std::max(x - item.start, 0.0))) return false;
        }
    }
    return true;
}

bool SequenceCore::ResetToStart() {
    // Latest first, so where several tweens touch one value the earliest start wins.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        // Rewind leaves started_ set, so the next loop reuses the start values already taken.
        if (item.tween && !item.tween->Rewind()) return false;
    }
    // Makes the next Render a first step, so callbacks at time 0 run again.
    cursorSet_ = false;
    cursor_ = 0.0;
    return true;
}

void SequenceCore::KillChildren(bool quietly) {
    for (Item& item : items_) {
        if (!item.tween) continue;
        if (quietly) {
            item.tween->DieQuietly();
        } else {
            item.tween->Kill(false);
        }
    }
}

}  // namespace qy
