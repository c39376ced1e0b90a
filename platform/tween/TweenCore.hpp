#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/tween/Ease.hpp"

namespace qy {

class SequenceCore;

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play backwards, from the end value to the start value
};

// The state shared by every running tween and sequence: its timeline (delay, loops), its
// ease, id, target and callbacks. Game code never sees it; it holds a weak Tween handle
// while the TweenManager (or the enclosing sequence) owns the core.
//
// Time is measured from the moment the tween was made, delay included. Start values are
// taken when the delay has passed (or when an enclosing sequence reaches the tween), so a
// tween made now acts on wherever its target is when it actually starts.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Configuration, fixed once the tween has started.
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::string id;
    bool relative = false;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;

    // The object the tween acts on (or is tied to): when it is destroyed the tween dies
    // quietly, without any callback. nullptr: tied to nothing.
    void SetTarget(const Object* target);
    const void* target() const { return target_; }
    bool TargetGone() const { return target_ && targetToken_.expired(); }
    // True when this tween or one inside it acts on the target.
    virtual bool UsesTarget(const void* target) const { return target_ && target_ == target; }

    // One loop's length in seconds, without the delay.
    virtual double LoopDuration() const = 0;
    // Loops as played: a tween inside a sequence cannot be endless, and a tween without
    // length plays once.
    int EffectiveLoops() const;
    bool IsEndless() const { return EffectiveLoops() < 0; }
    // Delay plus every loop; infinity when endless.
    double TotalDuration() const;

    bool started() const { return started_; }
    bool killed() const { return killed_; }
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool nested() const { return parent_ != nullptr; }
    // Seconds played past the delay, all loops counted.
    double Elapsed() const;

    // A top-level tween's frame step: plays dt seconds, completes it at its end.
    void Advance(double dt);
    // Plays to the end (an endless tween to the end of its current cycle: a Restart loop
    // rests on its end value, a Yoyo loop back on its start value), then OnComplete, OnKill.
    void Complete();
    // Stops where it is and runs OnKill; with complete, Complete() first.
    void Kill(bool complete);
    // Ends without any callback (its target is gone).
    void DieQuietly();

  protected:
    friend class SequenceCore;

    // Takes start values. False when the target is gone.
    virtual bool Startup() = 0;
    // Shows the state at loopTime seconds into a loop played forwards (0..LoopDuration()).
    // False when the target is gone.
    virtual bool Render(double loopTime) = 0;
    // Puts everything back to the start of a loop without callbacks (a Restart loop begins
    // again, or an enclosing sequence rewinds).
    virtual bool ResetToStart() { return Render(0.0); }
    // Killing reaches the tweens inside a sequence.
    virtual void KillChildren(bool quietly) { (void)quietly; }

    // Moves the playhead to t seconds after creation, passing loop ends on the way.
    bool GotoTime(double t);
    // Rewinds the timeline to its start (used by an enclosing sequence).
    bool Rewind();
    bool RenderLoop(int loopIndex, double loopTime);
    void Finish();
    void RunCallback(const std::function<void()>& fn) const;

    SequenceCore* parent_ = nullptr;
    bool started_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool completeFired_ = false;
    bool completing_ = false;
    double position_ = 0.0;
    int loopIndex_ = -1;

  private:
    const void* target_ = nullptr;
    std::weak_ptr<const void> targetToken_;
};

}  // namespace qy
