/*
 * Starts a clip on the object's AudioSource and uses named timers to hand the object back to its
 * pool afterwards. ScheduleReturn re-arms itself until the clip is ready and then times
 * KillSoundFx, while KillPlay skips the wait.
 */
#include "audio/SoundFx.hpp"

#include "audio/SoundFxPool.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

SoundFx::SoundFx() {
    RegisterInvokable("KillSoundFx", [this] { KillSoundFx(); });
    RegisterInvokable("ScheduleReturn", [this] { ScheduleReturn(); });
}

void SoundFx::SetPool(SoundFxPool* pool) {
    pool_ = Ref<SoundFxPool>(pool);
}

AudioSource* SoundFx::Source() const {
    return GetComponent<AudioSource>();
}

void SoundFx::Play(const ClipRef& clip, float pitch) {
    if (!clip) return;
    AudioSource* source = Source();
    if (!source) return;
    source->SetClip(clip);
    source->SetPitch(pitch);
    source->Play();
    // A timer left from an earlier play would otherwise return the player in the middle of this
    // clip.
    CancelInvoke("KillSoundFx");
    CancelInvoke("ScheduleReturn");
    ScheduleReturn();
}

void SoundFx::ScheduleReturn() {
    AudioSource* source = Source();
    const ClipRef& clip = source ? source->clip() : ClipRef{};
    if (!clip) return;
    // A clip still being made sounds from its start once it is ready: its length is known
    // only then, so look again shortly.
    if (!clip->ready()) {
        Invoke("ScheduleReturn", kPendingCheck);
        return;
    }
    // Pitch changes the time: a 1-second clip at pitch 1.25 goes back after 0.8 + 0.1 = 0.9
    // seconds.
    Invoke("KillSoundFx", clip->length() / source->pitch() + kReturnMargin);
}

void SoundFx::KillPlay(const ClipRef& /*clip*/) {
    if (AudioSource* source = Source()) source->Stop();
    CancelInvoke("KillSoundFx");
    CancelInvoke("ScheduleReturn");
    KillSoundFx();
}

void SoundFx::KillSoundFx() {
    if (SoundFxPool* pool = pool_.get()) {
        pool->ReturnObject(&gameObject());
    } else {
        // With no live pool to return to, the player is only switched off.
        gameObject().SetActive(false);
    }
}

}  // namespace qy
