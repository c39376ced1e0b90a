#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.hpp"

namespace qy {

// A timeline of tweens and callbacks placed at fixed times. The sequence owns the tweens
// put in it; they are played by the sequence's playhead and cannot be controlled on their
// own. Callbacks run each time the playhead passes them (forwards, or backwards in a Yoyo
// loop). When a tween inside acts on a destroyed target, the whole sequence dies quietly:
// its later steps (often callbacks about that target) must not run.
class SequenceCore : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    // Placement; each fails (false) once the sequence has started.
    bool Append(std::shared_ptr<TweenCore> tween);
    bool Join(std::shared_ptr<TweenCore> tween);
    bool Insert(double at, std::shared_ptr<TweenCore> tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> fn);
    bool InsertCallback(double at, std::function<void()> fn);

    double LoopDuration() const override { return duration_; }
    bool UsesTarget(const void* target) const override;

  protected:
    bool Startup() override;
    bool Render(double loopTime) override;
    bool ResetToStart() override;
    void KillChildren(bool quietly) override;

  private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };
    bool CanAdd(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double at, std::shared_ptr<TweenCore> tween);
    void Recompute();

    std::vector<Item> items_;
    double duration_ = 0.0;
    double lastStart_ = 0.0;
    double cursor_ = 0.0;
    bool cursorSet_ = false;  // false: nothing played yet in this loop
};

}  // namespace qy
