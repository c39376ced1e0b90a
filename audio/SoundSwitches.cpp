/*
 * Reads the switches from PlayerPrefs on every call and keeps no copy, so a stored change counts
 * at the next query.
 */
#include "audio/SoundSwitches.hpp"

#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

bool SoundSwitches::SoundEnabled() {
    constexpr IntPref key = PrefKeys::SoundEnabled;
    // Only exactly 1 means on; a stored 2 reads as off.
    return PlayerPrefs::GetInt(key.Name, key.Default) == 1;
}

bool SoundSwitches::MusicEnabled() {
    constexpr IntPref key = PrefKeys::MusicEnabled;
    return PlayerPrefs::GetInt(key.Name, key.Default) == 1;
}

void SoundSwitches::CreateMissing() {
    for (IntPref key : {PrefKeys::SoundEnabled, PrefKeys::MusicEnabled})
        if (!PlayerPrefs::HasKey(key.Name)) PlayerPrefs::SetInt(key.Name, key.Default);
}

}  // namespace qy
