#include "platform/audio/SoftLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace qy {

SoftLimiter::SoftLimiter(int sampleRate, float threshold)
    : threshold_(std::clamp(threshold, 0.1f, 0.99f)) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    // Close about 63% of the way to the wanted gain each 2 ms: fast enough that a peak is
    // held down within a few milliseconds, slow enough not to modulate the wave itself.
    attackPerSample_ = 1.0f - std::exp(-1.0f / (0.002f * rate));
    // Recover from full reduction over about a quarter of a second.
    releasePerSample_ = 1.0f / (0.25f * rate);
}

float SoftLimiter::Shape(float x) const {
    float a = std::fabs(x);
    if (!(a > threshold_)) return std::isnan(x) ? 0.0f : x;
    float room = 1.0f - threshold_;
    // tanh keeps the slope continuous at the threshold and stays below 1; the last factor
    // keeps a float rounding of tanh(inf) == 1 from touching full scale.
    float shaped = threshold_ + room * std::tanh((a - threshold_) / room) * 0.999f;
    return std::copysign(shaped, x);
}

void SoftLimiter::Process(float* stereo, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        float peak = std::max(std::fabs(l), std::fabs(r));
        if (std::isnan(peak)) peak = 0.0f;
        float wanted = peak > threshold_ ? threshold_ / peak : 1.0f;
        // Attack quickly, release slowly.
        gain_ = wanted < gain_ ? gain_ + (wanted - gain_) * attackPerSample_
                               : std::min(wanted, gain_ + releasePerSample_);
        l = Shape(l * gain_);
        r = Shape(r * gain_);
    }
}

}  // namespace qy
