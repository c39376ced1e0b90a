/*
 * Holds one static reference to the scene's SoundSystem and passes calls on to it. Initialize
 * picks the system; effect calls made while the reference is empty do nothing, but switch changes
 * still reach the store.
 */
#include "audio/SoundPlayer.hpp"

#include "audio/BackgroundMusic.hpp"
#include "audio/SoundSwitches.hpp"
#include "audio/SoundSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

Ref<SoundSystem>& SoundPlayer::system() {
    static Ref<SoundSystem> soundSystem;
    return soundSystem;
}

SoundSystem* SoundPlayer::soundSystem() {
    return system().get();
}

void SoundPlayer::Initialize() {
    // Cleared first, so a search that finds nothing leaves no system from an earlier screen
    // behind.
    system() = {};
    if (!Engine::HasCurrent()) return;
    for (const auto& obj : Engine::Current().objects()) {
        // Inactive or dying objects are passed over, and the first system found among the rest
        // wins.
        if (!obj->activeInHierarchy() || obj->IsDestroying()) continue;
        if (auto* s = obj->GetComponent<SoundSystem>()) {
            system() = Ref<SoundSystem>(s);
            return;
        }
    }
}

void SoundPlayer::PlaySoundFx(std::string_view soundName) {
    if (SoundSystem* s = soundSystem()) s->PlaySoundFx(soundName);
}

void SoundPlayer::KillPlaySoundFx(std::string_view soundName) {
    if (SoundSystem* s = soundSystem()) s->KillPlaySoundFx(soundName);
}

void SoundPlayer::SetSoundEnabled(bool enabled) {
    if (SoundSystem* s = soundSystem()) {
        s->SetSoundEnabled(enabled);
    } else {
        PlayerPrefs::SetInt(PrefKeys::SoundEnabled.Name, enabled ? 1 : 0);
    }
}

void SoundPlayer::SetMusicEnabled(bool enabled) {
    if (SoundSystem* s = soundSystem()) {
        s->SetMusicEnabled(enabled);
        return;
    }
    PlayerPrefs::SetInt(PrefKeys::MusicEnabled.Name, enabled ? 1 : 0);
    // SetMuted takes the opposite sense of the switch, hence the negation.
    if (BackgroundMusic* music = BackgroundMusic::Current()) music->SetMuted(!enabled);
}

}  // namespace qy
