#include "platform/audio/SoftLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace qy {

SoftLimiter::SoftLimiter(int sampleRate, float threshold)
    : threshold_(std::clamp(threshold, 0.1f, 0.99f)) {
    // Recover from full reduction over about a quarter of a second.
    releasePerSample_ = 1.0f / (0.25f * static_cast<float>(std::max(sampleRate, 1)));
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
        // Attack at once, release slowly.
        gain_ = wanted < gain_ ? wanted : std::min(wanted, gain_ + releasePerSample_);
        l = Shape(l * gain_);
        r = Shape(r * gain_);
    }
}

}  // namespace qy
