#include "platform/audio/AudioClip.hpp"

#include <algorithm>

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

void AudioClip::Fill(std::vector<float> samples) {
    samples_ = std::move(samples);
    // A stereo clip with an odd count loses its half frame rather than reading past the end.
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    ready_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::samples() const {
    static const std::vector<float> none;
    return ready() ? samples_ : none;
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
