#include "audio/SoundFx.hpp"

#include "audio/SoundFxPool.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"

namespace qy {

SoundFx::SoundFx() {
    RegisterInvokable("KillSoundFx", [this] { KillSoundFx(); });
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
    CancelInvoke("KillSoundFx");
    Invoke("KillSoundFx", clip->length() / source->pitch() + kReturnMargin);
}

void SoundFx::KillPlay(const ClipRef& /*clip*/) {
    if (AudioSource* source = Source()) source->Stop();
    CancelInvoke("KillSoundFx");
    KillSoundFx();
}

void SoundFx::KillSoundFx() {
    if (SoundFxPool* pool = pool_.get()) {
        pool->ReturnObject(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace qy
