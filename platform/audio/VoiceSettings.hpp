#pragma once

#include "platform/audio/AudioBus.hpp"

namespace qy {

// How a device plays one clip.
struct VoiceSettings {
    AudioBus bus = AudioBus::Effects;
    float volume = 1.0f;
    bool loop = false;
    bool muted = false;
};

}  // namespace qy
