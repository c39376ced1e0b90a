#pragma once

#include <string>

#include "screens/BaseScreen.hpp"

namespace qy {

// The home scene's screen: it starts the background music, unless a player made in an
// earlier scene is still playing (the player survives scene changes).
class HomeScreen : public BaseScreen {
  public:
    // Resource key of a template for the music player ("Prefabs/BackgroundMusic"); empty
    // plays the game's own synthesised track.
    std::string bgMusicTemplate;

    void Start() override;
};

}  // namespace qy
