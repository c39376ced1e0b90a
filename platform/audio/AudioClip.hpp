#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qy {

class ClipBaker;

// A named piece of sound held in memory, mono or stereo (stereo interleaved left, right).
// It is made from float samples in [-1, 1] and kept as 16-bit values, the resolution the
// sound card plays anyway: the 40-second music loop takes 7 MB instead of 14. Clips are
// immutable once made and shared between players, so they are handed around as
// shared_ptr<const AudioClip>.
// A clip made by the ClipBaker may be handed out before its samples exist: until it is
// ready it has no frames and a length of 0, and players wait for it instead of skipping it.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip whose samples the ClipBaker fills in later.
    AudioClip(std::string name, int sampleRate, int channels);

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // False while the samples are still being made.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // The samples as floats (a copy, for tools and checks); empty until ready.
    std::vector<float> samples() const;
    // The stored 16-bit values; empty until ready.
    const std::vector<std::int16_t>& pcm() const;
    // Sample frames (one value per channel each); 0 until ready.
    std::size_t frames() const { return ready() ? frames_ : 0; }
    // Seconds; 0 until ready.
    float length() const;

    // The value of channel c (0 or 1; a mono clip answers both) at frame i.
    float Sample(std::size_t frame, int channel) const {
        return static_cast<float>(
                   pcm_[frame * static_cast<std::size_t>(channels_) +
                        (channels_ == 2 ? static_cast<std::size_t>(channel & 1) : 0u)]) *
               kFromPcm;
    }

    // Full scale of the stored values: 1.0 is kept as 32767, -1.0 as -32768, and values
    // with few binary digits (0.25, -0.5) come back exactly.
    static constexpr float kPcmScale = 32768.0f;
    static constexpr float kFromPcm = 1.0f / kPcmScale;
    static std::int16_t ToPcm(float value);

  private:
    friend class ClipBaker;
    // Once, on whatever thread made them; readers see them after ready() turns true.
    void Fill(std::vector<float> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> pcm_;
    std::size_t frames_ = 0;
    std::atomic<bool> ready_{false};
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace qy
