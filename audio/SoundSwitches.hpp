#pragma once

namespace qy {

// The two stored sound switches (1 on, 0 off; on when absent). Their keys and defaults are
// PrefKeys::SoundEnabled and PrefKeys::MusicEnabled.
class SoundSwitches {
  public:
    static bool SoundEnabled();
    static bool MusicEnabled();
    // Writes 1 for each switch the store does not hold yet.
    static void CreateMissing();
};

}  // namespace qy
