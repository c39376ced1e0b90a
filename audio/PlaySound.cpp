/*
 * Forwards the name to SoundPlayer and keeps no state.
 */
#include "audio/PlaySound.hpp"

#include "audio/SoundPlayer.hpp"

namespace qy {

void PlaySound::Play(std::string_view soundName) {
    SoundPlayer::PlaySoundFx(soundName);
}

}  // namespace qy
