#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Component.hpp"

namespace qy {

// A player of clips on an object. Play starts its clip (replacing what it played before),
// PlayOneShot layers a clip over it, Stop silences both. Volume and mute apply at once to
// what is sounding. Disabling or destroying the player stops it.
class AudioSource : public Component {
  public:
    const ClipRef& clip() const { return clip_; }
    void SetClip(ClipRef clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // The playback rate of the next Play (1 is the clip as made); one-shots take their own.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    AudioBus bus() const { return bus_; }
    void SetBus(AudioBus bus) { bus_ = bus; }

    void Play();
    void Stop();
    void PlayOneShot(ClipRef clip, float volumeScale = 1.0f, float pitch = 1.0f);
    bool isPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;

    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioDevice* Device() const;
    void StopAll();

    ClipRef clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    AudioBus bus_ = AudioBus::Effects;
    AudioDevice::Voice voice_ = 0;
    std::vector<AudioDevice::Voice> oneShots_;
};

}  // namespace qy
