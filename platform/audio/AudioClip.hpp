#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qy {

// A named piece of sound held in memory: float samples in [-1, 1], mono or stereo
// (stereo interleaved left, right). Clips are immutable once made and shared between
// players, so they are handed around as shared_ptr<const AudioClip>.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    // Sample frames (one value per channel each).
    std::size_t frames() const { return frames_; }
    // Seconds.
    float length() const;

    // The value of channel c (0 or 1; a mono clip answers both) at frame i.
    float Sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        (channels_ == 2 ? static_cast<std::size_t>(channel & 1) : 0u)];
    }

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
    std::size_t frames_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace qy
