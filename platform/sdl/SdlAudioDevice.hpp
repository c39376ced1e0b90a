#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioMixer.hpp"

namespace qy {

class Engine;

// The sound card through SDL's audio device. The game's own mixer renders every voice
// (effects and music alike) in float and limits the sum softly; the device's callback pulls
// that mix. Mixing ourselves rather than on a mixing library's channels is what lets one
// limiter see the whole mix, and it keeps that library and the codecs it links (about a dozen
// shared libraries) out of the start-up.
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

    std::string_view name() const override { return "sdl2"; }
    Voice Play(ClipRef clip, const VoiceSettings& settings, std::string_view source) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetMuted(Voice voice, bool muted) override;
    bool IsPlaying(Voice voice) const override;
    double PlaybackTime(Voice voice) const override;
    void SetBusVolume(AudioBus bus, float volume) override;

    int outputRate() const { return mixer_->outputRate(); }
    int outputChannels() const { return channels_; }
    // Frames the sound card has pulled so far (for checks that the device really runs).
    std::uint64_t framesRendered() const;

  private:
    SdlAudioDevice(int rate, int channels);
    void Configure(unsigned id, int rate, int channels);
    static void Feed(void* self, unsigned char* stream, int bytes);
    void FeedInto(unsigned char* stream, int bytes);

    std::unique_ptr<AudioMixer> mixer_;
    unsigned id_ = 0;
    int channels_;
    std::vector<float> scratch_;
    // Written on the sound thread, read on the game thread: atomic.
    std::atomic<std::uint64_t> framesRendered_{0};
};

}  // namespace qy
