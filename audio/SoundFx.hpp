#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class AudioSource;
class SoundFxPool;

// One pooled one-shot player. It plays a clip and hands itself back to its pool a moment
// after the clip has ended.
class SoundFx : public Component {
  public:
    // Seconds the player stays out of the pool after its clip's end.
    static constexpr float kReturnMargin = 0.1f;
    // How often a player whose clip is still being made looks whether it is ready.
    static constexpr float kPendingCheck = 0.05f;

    SoundFx();

    // Plays the clip at the pitch (its playback rate) and schedules the return (the time
    // the clip sounds at that rate + margin).
    void Play(const ClipRef& clip, float pitch = 1.0f);
    // Stops at once, cancels the scheduled return and goes back to the pool now.
    void KillPlay(const ClipRef& clip);
    // Goes back to the pool (the scheduled return).
    void KillSoundFx();

    AudioSource* Source() const;
    void SetPool(SoundFxPool* pool);

  private:
    // Schedules the return for the clip's end (once the clip is ready).
    void ScheduleReturn();

    Ref<SoundFxPool> pool_;
};

}  // namespace qy
