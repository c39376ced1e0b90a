/*
 * Plays clips through the audio system's device and keeps only the voice numbers it gets back: one
 * for the main clip and a list for the layered one-shots. Starting a sound fetches the system
 * directly, while the other calls go through Device and cope with it being gone.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioSystem.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {

AudioDevice* AudioSource::Device() const {
    // During engine teardown the system may already be gone; then nothing is sounding.
    if (auto* system = engine().FindSystem<AudioSystem>()) return &system->device();
    return nullptr;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioDevice* d = Device()) {
        d->SetMuted(voice_, mute);
        for (auto v : oneShots_) d->SetMuted(v, mute);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = Device()) d->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    // A rate of zero or less would never end; keep it within what sounds like the clip.
    pitch_ = std::clamp(pitch, 0.25f, 4.0f);
}

void AudioSource::Play() {
    AudioDevice& d = engine().GetSystem<AudioSystem>().device();
    // The old voice is stopped and forgotten before the clip is checked, so Play without a clip
    // leaves the main voice silent.
    d.Stop(voice_);
    voice_ = 0;
    if (!clip_) return;
    voice_ = d.Play(clip_, VoiceSettings{bus_, volume_, loop_, mute_, pitch_}, gameObject().name());
}

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale, float pitch) {
    if (!clip) return;
    AudioDevice& d = engine().GetSystem<AudioSystem>().device();
    // Ended one-shots are dropped before each new one, which keeps the list from growing with
    // every sound played.
    std::erase_if(oneShots_, [&d](AudioDevice::Voice v) { return !d.IsPlaying(v); });
    // The product is clamped, so a volume of 0.5 with a scale of 3 plays at 1.
    float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    // A voice of 0 means nothing was started, so it is not stored.
    if (auto v = d.Play(std::move(clip),
                        VoiceSettings{bus_, volume, false, mute_, std::clamp(pitch, 0.25f, 4.0f)},
                        gameObject().name()))
        oneShots_.push_back(v);
}

void AudioSource::Stop() {
    StopAll();
}

void AudioSource::StopAll() {
    if (AudioDevice* d = Device()) {
        d->Stop(voice_);
        for (auto v : oneShots_) d->Stop(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = Device();
    if (!d) return false;
    // One-shots count as well, so this can be true after the main clip has ended.
    if (d->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [d](AudioDevice::Voice v) { return d->IsPlaying(v); });
}

float AudioSource::time() const {
    AudioDevice* d = Device();
    return d ? static_cast<float>(d->PlaybackTime(voice_)) : 0.0f;
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::OnDestroy() {
    StopAll();
}

}  // namespace qy
