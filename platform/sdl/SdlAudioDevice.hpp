#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioMixer.hpp"

namespace qy {

class Engine;

// The sound card through SDL2_mixer. The game's own mixer renders every voice (effects and
// music alike) in float and limits the sum softly; SDL_mixer's music hook pulls that mix.
// Mixing ourselves rather than on SDL_mixer's channels is what lets one limiter see the
// whole mix: SDL_mixer adds channels in 16 bits and clips each addition hard.
class SdlAudioDevice : public AudioDevice {
  public:
    // Opens the sound card, or answers nullptr (and logs why) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open();
    // The window build's choice: the silent device with --mute or when no sound card can be
    // opened (one log line then), else the sound card. Installs it on the engine.
    static void Install(Engine& engine, bool mute);

    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view name() const override { return "sdl2_mixer"; }
    Voice Play(ClipRef clip, const VoiceSettings& settings, std::string_view source) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetMuted(Voice voice, bool muted) override;
    bool IsPlaying(Voice voice) const override;
    double PlaybackTime(Voice voice) const override;
    void SetBusVolume(AudioBus bus, float volume) override;

    int outputRate() const { return mixer_.outputRate(); }
    int outputChannels() const { return channels_; }
    // Frames the sound card has pulled so far (for checks that the device really runs).
    std::uint64_t framesRendered() const;

  private:
    SdlAudioDevice(int rate, int channels);
    static void Feed(void* self, unsigned char* stream, int bytes);
    void FeedInto(unsigned char* stream, int bytes);

    AudioMixer mixer_;
    int channels_;
    std::vector<float> scratch_;
    // Written on the sound thread, read on the game thread. SDL_mixer opens its device by
    // number (not as SDL's legacy device 1), so SDL_LockAudio would not guard it: atomic.
    std::atomic<std::uint64_t> framesRendered_{0};
};

}  // namespace qy
