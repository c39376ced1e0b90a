#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/HeadlessAudioDevice.hpp"

namespace qy {

AudioSystem::AudioSystem(Engine& /*engine*/) {}
AudioSystem::~AudioSystem() = default;

AudioDevice& AudioSystem::device() {
    if (!device_) device_ = std::make_unique<HeadlessAudioDevice>();
    return *device_;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Voices of the old device end with it; players notice through IsPlaying.
    device_ = std::move(device);
}

HeadlessAudioDevice* AudioSystem::recording() {
    return dynamic_cast<HeadlessAudioDevice*>(&device());
}

}  // namespace qy
