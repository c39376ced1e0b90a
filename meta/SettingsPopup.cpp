/*
 * Loads four stored on/off settings into sliders and writes each change back as 0 or 1. Start
 * fills a slider before attaching its listener; afterwards the buttons only move sliders, and the
 * listeners do the storing. Sound and music changes also reach SoundPlayer at once, while the
 * other two are only stored. Resetting progress bypasses the sliders and refreshes the map if one
 * is found.
 */
#include "meta/SettingsPopup.hpp"

#include <cmath>

#include "audio/SoundPlayer.hpp"
#include "meta/LevelScreen.hpp"
#include "meta/MapProgress.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

// Any stored number other than 1 counts as off.
int Read(const IntPref& key) {
    return PlayerPrefs::GetInt(key.Name, key.Default) == 1 ? 1 : 0;
}

// Goes through SetValue, not SetValueWithoutNotify, so the listeners run and store the new state;
// a slider at 1 goes to 0.
void Flip(const Ref<Slider>& slider) {
    if (Slider* s = slider.get()) s->SetValue(s->value() >= 0.5f ? 0.0f : 1.0f);
}

// A switch that only stores its value: the game reads it when a level starts.
void BindStored(const Ref<Slider>& slider, const IntPref& key) {
    Slider* s = slider.get();
    if (!s) return;
    s->SetValueWithoutNotify(static_cast<float>(Read(key)));
    s->UpdateVisuals();
    // The listener keeps its own copy of the key's name, as it runs after this function has
    // returned.
    std::string name(key.Name);
    s->onValueChanged.push_back([name](float v) { PlayerPrefs::SetInt(name, v >= 0.5f ? 1 : 0); });
}

}  // namespace

void SettingsPopup::Start() {
    Popup::Start();
    currentSound = Read(PrefKeys::SoundEnabled);
    currentMusic = Read(PrefKeys::MusicEnabled);
    if (Slider* s = soundSlider.get()) {
        s->SetValueWithoutNotify(static_cast<float>(currentSound));
        s->UpdateVisuals();
        s->onValueChanged.push_back([this](float v) { OnSoundChanged(v); });
    }
    if (Slider* s = musicSlider.get()) {
        s->SetValueWithoutNotify(static_cast<float>(currentMusic));
        s->UpdateVisuals();
        s->onValueChanged.push_back([this](float v) { OnMusicChanged(v); });
    }
    BindStored(landingMarkerSlider, PrefKeys::LandingMarker);
    BindStored(reducedMotionSlider, PrefKeys::ReducedMotion);
}

void SettingsPopup::OnSoundButton() {
    Flip(soundSlider);
}
void SettingsPopup::OnMusicButton() {
    Flip(musicSlider);
}
void SettingsPopup::OnLandingMarkerButton() {
    Flip(landingMarkerSlider);
}
void SettingsPopup::OnReducedMotionButton() {
    Flip(reducedMotionSlider);
}

void SettingsPopup::OnSoundChanged(float value) {
    currentSound = value >= 0.5f ? 1 : 0;
    SoundPlayer::SetSoundEnabled(currentSound == 1);
    PlayerPrefs::SetInt(PrefKeys::SoundEnabled.Name, currentSound);
}

void SettingsPopup::OnMusicChanged(float value) {
    currentMusic = value >= 0.5f ? 1 : 0;
    SoundPlayer::SetMusicEnabled(currentMusic == 1);
    PlayerPrefs::SetInt(PrefKeys::MusicEnabled.Name, currentMusic);
}

void SettingsPopup::OnResetProgress() {
    AnimatedButton* button = resetProgressButton.get();
    // A button already disabled stops a repeated reset; with no button set, the reset goes ahead.
    if (button && !button->Interactable) return;
    MapProgress::ResetProgress();
    if (Image* image = resetProgressImage.get()) image->SetSprite(resetProgressDisabledSprite);
    if (button) button->Interactable = false;
    // The map behind shows the fresh start at once instead of on the next visit.
    if (LevelScreen* map = LevelScreen::Find()) map->ShowProgress();
}

}  // namespace qy
