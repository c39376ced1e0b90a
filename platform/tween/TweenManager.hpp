#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/loop/EngineSystem.hpp"
#include "platform/tween/TweenCore.hpp"

namespace qy {

class Engine;

// Owns and plays every top-level tween and sequence of an engine, once per frame after
// Update, delayed calls and routines. A tween made before that point of a frame plays that
// frame's full delta; one made from a tween callback starts playing the next frame.
// Callbacks may make and kill tweens (their own included) while the list is played: ended
// tweens are only marked, and the list is compacted after the pass.
class TweenManager : public EngineSystem {
  public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    ~TweenManager() override;

    void Animate(float dt) override;

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills the top-level tweens with this id; returns how many.
    int Kill(std::string_view id, bool complete);
    // Kills the top-level tweens on this target and the sequences that hold one.
    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(std::string_view id) const;
    bool IsTweeningTarget(const void* target) const;
    // Live top-level tweens and sequences.
    int ActiveCount() const;

    Engine& engine() const { return engine_; }

  private:
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Compact();

    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace qy
