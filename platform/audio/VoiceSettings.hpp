#pragma once

#include "platform/audio/AudioBus.hpp"

namespace qy {

// How a device plays one clip.
struct VoiceSettings {
    AudioBus bus = AudioBus::Effects;
    float volume = 1.0f;
    bool loop = false;
    bool muted = false;
    // Playback rate: 1.05 plays 5 % faster and higher (and ends sooner).
    float pitch = 1.0f;
};

}  // namespace qy
