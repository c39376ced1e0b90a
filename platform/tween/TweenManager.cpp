#include "platform/tween/TweenManager.hpp"

#include <algorithm>

namespace qy {

TweenManager::~TweenManager() {
    // The engine is going away with its objects: nothing is called back.
    for (auto& t : tweens_) t->DieQuietly();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Animate(float dt) {
    // Tweens added by callbacks during this pass land past `count` and wait a frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];  // kept alive through its callbacks
        if (t->killed() || t->nested()) continue;
        t->Advance(dt);
    }
    Compact();
}

void TweenManager::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& t) {
                                     return t->killed() || t->nested();
                                 }),
                  tweens_.end());
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    int killed = 0;
    // By index: the kill callbacks may add tweens (and those are not killed here).
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Asked first of the tween in place: most calls (an object put away) match nothing,
        // and holding each one only costs a count up and down.
        const TweenCore& candidate = *tweens_[i];
        if (candidate.killed() || candidate.nested() || !pred(candidate)) continue;
        std::shared_ptr<TweenCore> t = tweens_[i];  // kept alive through its callbacks
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.UsesTarget(target); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(std::string_view id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const auto& t) {
        return !t->killed() && !t->nested() && !t->TargetGone() && t->id == id;
    });
}

bool TweenManager::IsTweeningTarget(const void* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& t) {
               return !t->killed() && !t->nested() && !t->TargetGone() && t->UsesTarget(target);
           });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed() && !t->nested() && !t->TargetGone();
    }));
}

}  // namespace qy
