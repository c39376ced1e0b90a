#pragma once

#include <filesystem>

#include "platform/audio/AudioClip.hpp"

namespace qy {

// Writes a clip as a 16-bit PCM WAV file, for listening to the game's sounds outside it.
class WavWriter {
  public:
    // False when the file cannot be written.
    [[nodiscard]] static bool Write(const std::filesystem::path& path, const AudioClip& clip);
};

}  // namespace qy
