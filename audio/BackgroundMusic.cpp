/*
 * Keeps one music player reachable from anywhere and alive across scene changes. It can be built
 * by Create or come from a template: Awake publishes it and applies the stored music switch, and
 * Start fills in what is missing and begins playback.
 */
#include "audio/BackgroundMusic.hpp"

#include "audio/MusicSynth.hpp"
#include "audio/SoundSwitches.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

Ref<BackgroundMusic>& BackgroundMusic::current() {
    static Ref<BackgroundMusic> music;
    return music;
}

BackgroundMusic* BackgroundMusic::Current() {
    return current().get();
}

BackgroundMusic* BackgroundMusic::Create(ClipRef clip) {
    GameObject* obj = GameObject::Create("BackgroundMusic");
    // The object stays inactive until the source has its clip, loop flag and bus.
    obj->SetActive(false);
    auto* source = obj->AddComponent<AudioSource>();
    if (!clip) clip = MusicSynth::Shared();
    source->SetClip(std::move(clip));
    source->SetLoop(true);
    source->SetBus(AudioBus::Music);
    auto* music = obj->AddComponent<BackgroundMusic>();
    obj->SetActive(true);
    return music;
}

void BackgroundMusic::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
    current() = Ref<BackgroundMusic>(this);
    // Mutes only when a choice has been stored and it is off; with no stored key the source is
    // left as it is.
    if (PlayerPrefs::HasKey(PrefKeys::MusicEnabled.Name) && !SoundSwitches::MusicEnabled())
        SetMuted(true);
}

void BackgroundMusic::Start() {
    AudioSource* source = Source();
    if (!source) return;
    // A player made from a template has no clip of its own: it plays the game's track.
    if (!source->clip()) {
        source->SetClip(MusicSynth::Shared());
        source->SetLoop(true);
    }
    source->SetBus(AudioBus::Music);
    // Avoids starting a track that is already running.
    if (!source->isPlaying()) source->Play();
}

void BackgroundMusic::OnDestroy() {
    // A newer player may have taken the slot in its own Awake, and that entry must survive.
    if (current().get() == this) current() = {};
}

void BackgroundMusic::SetMuted(bool muted) {
    if (AudioSource* source = Source()) source->SetMute(muted);
}

AudioSource* BackgroundMusic::Source() const {
    return GetComponent<AudioSource>();
}

}  // namespace qy
