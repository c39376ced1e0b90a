#pragma once

#include <algorithm>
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

    // Fills frames of interleaved stereo in [-1, 1]; ended voices are dropped. False when
    // the block is silence that took no mixing (no voice and the limiter at rest): the
    // sound card is fed zeros then, as it is most of the time on a screen without music.
    bool Render(float* stereo, std::size_t frames);

    // A mixed value as the card's 16-bit sample: std::lround(clamp(v, -1, 1) * 32767), NaN as
    // 0, without a library call for each of the 88,200 samples a second.
    static std::int16_t ToCard(float v) {
        const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
        if (s != s) return 0;
        int whole = static_cast<int>(s);                   // toward zero
        const float rest = s - static_cast<float>(whole);  // exact
        whole += (rest >= 0.5f ? 1 : 0) - (rest <= -0.5f ? 1 : 0);
        return static_cast<std::int16_t>(whole);
    }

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
