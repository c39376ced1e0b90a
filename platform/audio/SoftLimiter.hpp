#pragma once

#include <cstddef>

namespace qy {

// Keeps a stereo mix inside [-1, 1] without hard clipping. A peak follower lowers the
// gain within a couple of milliseconds when the mix rises above the threshold and lets it
// recover slowly, so a burst of effects ducks smoothly instead of crackling; whatever gets
// past the gain stage while it comes down (the first samples of a sudden peak) is bent by a
// soft knee that never reaches 1. An instant attack would flatten every peak at the
// threshold, which is the hard clipping the knee is there to avoid.
class SoftLimiter {
  public:
    explicit SoftLimiter(int sampleRate = 44100, float threshold = 0.8f);

    // Limits interleaved stereo frames in place.
    void Process(float* stereo, std::size_t frames);
    // The soft knee alone: identity below the threshold, approaches but never reaches 1.
    float Shape(float x) const;
    float gain() const { return gain_; }
    // Back at full gain: silence in gives silence out and changes nothing.
    bool atRest() const { return gain_ >= 1.0f; }

  private:
    float threshold_;
    float attackPerSample_;
    float releasePerSample_;
    float gain_ = 1.0f;
};

}  // namespace qy
