#pragma once

#include <functional>
#include <memory>

#include "platform/tween/SequenceCore.hpp"
#include "platform/tween/Tween.hpp"

namespace qy {

// A weak handle to a sequence (made by Tweens::NewSequence). Build it in the frame it is
// made: once it starts playing nothing more can be added. A tween given to a sequence
// leaves the manager's list and plays on the sequence's timeline.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Move(t, a, 0.3f)).AppendInterval(0.1f).AppendCallback([] { ... });
//   s.Join(Tweens::Fade(sprite, 0, 0.3f));  // plays alongside the last appended step
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<SequenceCore> core);

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended or inserted step.
    Sequence& Join(const Tween& tween);
    // At a given time from the sequence's start.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

  private:
    std::shared_ptr<SequenceCore> Seq() const;
};

}  // namespace qy
