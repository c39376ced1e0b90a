#pragma once

#include <string>

#include "platform/audio/AudioBus.hpp"

namespace qy {

// One entry of the headless device's record: what was played, when (game seconds) and by
// which player object.
struct PlayedSound {
    std::string clip;
    double time = 0.0;
    std::string source;
    AudioBus bus = AudioBus::Effects;
    bool loop = false;
    bool muted = false;
    float pitch = 1.0f;
};

}  // namespace qy
