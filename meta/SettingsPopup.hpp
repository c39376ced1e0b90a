#pragma once

#include <string>

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/Popup.hpp"

namespace qy {

// The map's settings: sound and music switches, the landing marker and reduced motion, and
// the reset of progress (once per opening: the button goes grey after use).
class SettingsPopup : public Popup {
  public:
    Ref<Slider> soundSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> landingMarkerSlider;
    Ref<Slider> reducedMotionSlider;
    Ref<AnimatedButton> resetProgressButton;
    Ref<Image> resetProgressImage;
    std::string resetProgressDisabledSprite = "button_gray";
    int currentSound = 1;
    int currentMusic = 1;
    Ref<AnimatedButton> soundBtn;
    Ref<AnimatedButton> MusicBtn;

    void Start() override;

    // The labelled buttons beside each switch flip it.
    void OnSoundButton();
    void OnMusicButton();
    void OnLandingMarkerButton();
    void OnReducedMotionButton();
    void OnResetProgress();

  private:
    void OnSoundChanged(float value);
    void OnMusicChanged(float value);
};

}  // namespace qy
