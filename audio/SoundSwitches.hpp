#pragma once

#include <string_view>

namespace qy {

// The two stored sound switches (1 on, 0 off; on when absent).
class SoundSwitches {
  public:
    static constexpr std::string_view kSoundKey = "sound_enabled";
    static constexpr std::string_view kMusicKey = "music_enabled";

    static bool SoundEnabled();
    static bool MusicEnabled();
    // Writes 1 for each switch the store does not hold yet.
    static void CreateMissing();
};

}  // namespace qy
