#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace qy {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(channels == 2 ? 2 : 1) {
    Fill(std::move(samples));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(channels == 2 ? 2 : 1) {}

std::int16_t AudioClip::ToPcm(float value) {
    // NaN (a broken synthesiser) becomes silence rather than full scale.
    if (std::isnan(value)) return 0;
    const float scaled = std::round(value * kPcmScale);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

void AudioClip::Fill(std::vector<float> samples) {
    // A stereo clip with an odd count loses its half frame rather than reading past the end.
    std::size_t count = samples.size();
    if (channels_ == 2 && count % 2 != 0) --count;
    pcm_.resize(count);
    for (std::size_t i = 0; i < count; ++i) pcm_[i] = ToPcm(samples[i]);
    // The float samples go now, before the clip is handed on.
    std::vector<float>().swap(samples);
    frames_ = count / static_cast<std::size_t>(channels_);
    ready_.store(true, std::memory_order_release);
}

std::vector<float> AudioClip::samples() const {
    if (!ready()) return {};
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = static_cast<float>(pcm_[i]) * kFromPcm;
    return out;
}

const std::vector<std::int16_t>& AudioClip::pcm() const {
    static const std::vector<std::int16_t> none;
    return ready() ? pcm_ : none;
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int sampleRate, int channels,
                                                 std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels,
                                             std::move(samples));
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames()) / sampleRate_);
}

}  // namespace qy
