#pragma once

#include "platform/core/Ref.hpp"
#include "screens/Popup.hpp"
#include "screens/SpriteSwapper.hpp"

namespace qy {

class LevelController;

// The pause during a level: go on, restart or quit (each asks first and costs a life), and
// the music and sound switches, which are remembered.
class PausePopup : public Popup {
  public:
    Ref<SpriteSwapper> musicButton, soundButton;

    void Start() override;
    void OnContinueButtonPressed();
    void OnRestartButtonPressed();
    void OnQuitButtonPressed();
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();

  private:
    LevelController* controller() const;
};

}  // namespace qy
