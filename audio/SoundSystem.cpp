/*
 * Awake builds a map from sound name to clip, and Start fills the player pool. A play by name
 * looks up the clip, picks a pitch and goes on to the clip overload, which checks the switch and
 * takes a pooled player. Only the latest spinning sound is remembered, so it is the only one that
 * can be stopped early.
 */
#include "audio/SoundSystem.hpp"

#include "audio/BackgroundMusic.hpp"
#include "audio/ClipSynth.hpp"
#include "audio/SoundFx.hpp"
#include "audio/SoundFxPool.hpp"
#include "audio/SoundSwitches.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/math/Random.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

SoundSystem* SoundSystem::CreateInScene() {
    GameObject* obj = GameObject::Create("SoundSystem");
    // Fields are filled while the object is inactive, so Awake sees them.
    obj->SetActive(false);
    obj->AddComponent<SoundFxPool>();
    auto* system = obj->AddComponent<SoundSystem>();
    obj->SetActive(true);
    return system;
}

void SoundSystem::Awake() {
    SoundSwitches::CreateMissing();
    soundFxPool_ = GetComponent<SoundFxPool>();
    pitchRandom_.seed(static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff)));
    if (Collections.empty()) Collections = {ClipSynth::Effects(), ClipSynth::Interface()};
    // The map keeps the first clip under a repeated name, so the order of the collections decides
    // which one plays.
    for (const auto& collection : Collections)
        for (const auto& clip : collection.Sounds) {
            if (!clip) continue;
            // Names are unique across collections; a repeat is a content fault worth a line.
            if (!nameToSound_.emplace(clip->name(), clip).second)
                Debug::LogError("sound \"" + clip->name() + "\" is in two collections");
        }
}

void SoundSystem::Start() {
    // A sound played before this still gets a player, because GetObject makes one when none is
    // idle.
    if (soundFxPool_) soundFxPool_->Initialize();
}

ClipRef SoundSystem::Find(std::string_view soundName) const {
    // The map's std::less<> allows a search by string_view without building a std::string for each
    // play.
    auto it = nameToSound_.find(soundName);
    return it == nameToSound_.end() ? nullptr : it->second;
}

bool SoundSystem::VariesInPitch(std::string_view soundName) {
    return soundName == "Bubble" || soundName == "fall";
}

void SoundSystem::PlaySoundFx(std::string_view soundName) {
    ClipRef clip = Find(soundName);
    if (!clip) return;
    float pitch = 1.0f;
    if (VariesInPitch(soundName)) {
        // The pitch lands between 0.95 and 1.05.
        std::uniform_real_distribution<float> spread(-kPitchVariation, kPitchVariation);
        pitch += spread(pitchRandom_);
    }
    PlaySoundFx(clip, soundName == kSpinningName, pitch);
}

void SoundSystem::PlaySoundFx(const ClipRef& clip, bool Isspining, float pitch) {
    // The switch is read at each play, so turning sound off stops new effects and lets those
    // already playing finish.
    if (!clip || !soundFxPool_ || !SoundSwitches::SoundEnabled()) return;
    GameObject* player = soundFxPool_->GetObject();
    auto* fx = player->GetComponent<SoundFx>();
    fx->Play(clip, pitch);
    // A second spin replaces this handle; the earlier player then ends by its own timer.
    if (Isspining) spining_ = UseRef<SoundFx>(fx);
}

void SoundSystem::KillPlaySoundFx(std::string_view soundName) {
    if (ClipRef clip = Find(soundName)) KillPlaySoundFx(clip);
}

void SoundSystem::KillPlaySoundFx(const ClipRef& clip) {
    // The handle answers nothing once that player went back to the pool and was taken for
    // another sound, so stopping the wheel never cuts an unrelated effect.
    if (SoundFx* fx = spining_.get()) fx->KillPlay(clip);
    spining_ = {};
}

void SoundSystem::SetSoundEnabled(bool enabled) {
    PlayerPrefs::SetInt(PrefKeys::SoundEnabled.Name, enabled ? 1 : 0);
}

void SoundSystem::SetMusicEnabled(bool enabled) {
    PlayerPrefs::SetInt(PrefKeys::MusicEnabled.Name, enabled ? 1 : 0);
    if (BackgroundMusic* music = BackgroundMusic::Current()) music->SetMuted(!enabled);
}

}  // namespace qy
