#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/PlayedSound.hpp"

namespace qy {

// The silent device: it plays nothing, keeps a record of every sound played, and lets a
// voice "play" for its clip's length of game time, so that players report isPlaying and
// time exactly as they would with a sound card. Used headless, in tests, with --mute and
// whenever no sound card can be opened.
class HeadlessAudioDevice : public AudioDevice {
  public:
    // clock: the game time in seconds; by default the running engine's time.
    explicit HeadlessAudioDevice(std::function<double()> clock = {});

    std::string_view name() const override { return "silent"; }
    Voice Play(ClipRef clip, const VoiceSettings& settings, std::string_view source) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetMuted(Voice voice, bool muted) override;
    bool IsPlaying(Voice voice) const override;
    double PlaybackTime(Voice voice) const override;

    const std::vector<PlayedSound>& played() const { return played_; }
    // Record entries of one clip, in the order they were played.
    std::vector<PlayedSound> PlayedNamed(std::string_view clip) const;
    void ClearRecord() { played_.clear(); }
    // Voices still sounding, and whether one of them is muted.
    std::size_t playingCount() const;
    bool IsMuted(Voice voice) const;
    float VolumeOf(Voice voice) const;

  private:
    struct Sounding {
        Voice id;
        ClipRef clip;
        VoiceSettings settings;
        // When it began to sound: a clip still being made begins once it is seen ready.
        mutable double startedAt;
        mutable bool waiting;
    };
    double Now() const;
    static double Duration(const Sounding& s);
    const Sounding* Find(Voice voice) const;
    Sounding* Find(Voice voice);
    void DropEnded() const;

    std::function<double()> clock_;
    mutable std::vector<Sounding> voices_;
    std::vector<PlayedSound> played_;
    Voice nextId_ = 1;
};

}  // namespace qy
