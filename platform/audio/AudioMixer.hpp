#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoftLimiter.hpp"
#include "platform/audio/VoiceSettings.hpp"

namespace qy {

// Mixes every playing voice into one float stereo stream at the output rate, applies the
// effect and music volumes, and passes the sum through the soft limiter. The sound card's
// thread calls Render while the game thread starts and stops voices, so every operation
// takes the mixer's lock; none of them blocks for long.
class AudioMixer {
  public:
    using Voice = std::uint64_t;

    explicit AudioMixer(int outputRate = 44100);

    Voice Play(ClipRef clip, const VoiceSettings& settings);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    void SetMuted(Voice voice, bool muted);
    bool IsPlaying(Voice voice) const;
    double PlaybackTime(Voice voice) const;
    void SetBusVolume(AudioBus bus, float volume);
    std::size_t voiceCount() const;
    int outputRate() const { return outputRate_; }

    // Fills frames of interleaved stereo in [-1, 1]; ended voices are dropped.
    void Render(float* stereo, std::size_t frames);

  private:
    struct Playing {
        Voice id;
        ClipRef clip;
        VoiceSettings settings;
        double position;  // in clip frames
        double step;      // clip frames per output frame
    };
    Playing* FindLocked(Voice voice);
    const Playing* FindLocked(Voice voice) const;

    int outputRate_;
    mutable std::mutex mutex_;
    std::vector<Playing> voices_;
    Voice nextId_ = 1;
    float busVolume_[2] = {1.0f, 0.6f};
    SoftLimiter limiter_;
};

}  // namespace qy
