#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/VoiceSettings.hpp"

namespace qy {

// The engine's audio output. A played clip becomes a voice, named by a number that is
// never reused; asking about a voice that has ended (or never was) is harmless and
// answers "not playing". Effects and music have separate volumes; the mix of everything
// passes through a soft limiter so that many sounds at once do not clip.
class AudioDevice {
  public:
    using Voice = std::uint64_t;  // 0 is "no voice"

    virtual ~AudioDevice() = default;

    virtual std::string_view name() const = 0;
    // source names who played it (the player's object), for the record and the log.
    virtual Voice Play(ClipRef clip, const VoiceSettings& settings, std::string_view source) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetMuted(Voice voice, bool muted) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Seconds into the clip (wrapped for a looping voice); 0 once ended.
    virtual double PlaybackTime(Voice voice) const = 0;

    virtual void SetBusVolume(AudioBus bus, float volume) {
        busVolume_[Index(bus)] = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }
    float busVolume(AudioBus bus) const { return busVolume_[Index(bus)]; }

  protected:
    static std::size_t Index(AudioBus bus) { return bus == AudioBus::Music ? 1 : 0; }

  private:
    // Music sits under the effects by default so that the game's feedback stays on top.
    std::array<float, 2> busVolume_{1.0f, 0.6f};
};

}  // namespace qy
