#include "audio/SoundSwitches.hpp"

#include "platform/store/PlayerPrefs.hpp"

namespace qy {

bool SoundSwitches::SoundEnabled() {
    return PlayerPrefs::GetInt(kSoundKey, 1) == 1;
}

bool SoundSwitches::MusicEnabled() {
    return PlayerPrefs::GetInt(kMusicKey, 1) == 1;
}

void SoundSwitches::CreateMissing() {
    if (!PlayerPrefs::HasKey(kSoundKey)) PlayerPrefs::SetInt(kSoundKey, 1);
    if (!PlayerPrefs::HasKey(kMusicKey)) PlayerPrefs::SetInt(kMusicKey, 1);
}

}  // namespace qy
