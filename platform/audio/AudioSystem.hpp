#pragma once

#include <memory>

#include "platform/audio/AudioDevice.hpp"
#include "platform/loop/EngineSystem.hpp"

namespace qy {

class HeadlessAudioDevice;

// The engine's audio service: owns the output device that every AudioSource plays on.
// Until a backend installs a device (the window build installs the sound card's), the
// silent recording device is used, so headless runs and tests need no set-up.
class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioDevice& device();
    void SetDevice(std::unique_ptr<AudioDevice> device);
    // The recording device when that is what plays, else nullptr.
    HeadlessAudioDevice* recording();

    void SetEffectsVolume(float volume) { device().SetBusVolume(AudioBus::Effects, volume); }
    void SetMusicVolume(float volume) { device().SetBusVolume(AudioBus::Music, volume); }

  private:
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace qy
