#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace qy {

// A named set of clips; a clip's name is the sound name it is played by.
struct SoundCollection {
    std::string Name;
    std::vector<ClipRef> Sounds;
};

}  // namespace qy
