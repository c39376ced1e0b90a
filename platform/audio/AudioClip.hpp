#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qy {

class ClipBaker;

// A named piece of sound held in memory: float samples in [-1, 1], mono or stereo
// (stereo interleaved left, right). Clips are immutable once made and shared between
// players, so they are handed around as shared_ptr<const AudioClip>.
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
    // Empty until ready.
    const std::vector<float>& samples() const;
    // Sample frames (one value per channel each); 0 until ready.
    std::size_t frames() const { return ready() ? frames_ : 0; }
    // Seconds; 0 until ready.
    float length() const;

    // The value of channel c (0 or 1; a mono clip answers both) at frame i.
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        (channels_ == 2 ? static_cast<std::size_t>(channel & 1) : 0u)];
    }

  private:
    friend class ClipBaker;
    // Once, on whatever thread made them; readers see them after ready() turns true.
    void Fill(std::vector<float> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
    std::size_t frames_ = 0;
    std::atomic<bool> ready_{false};
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace qy
