#pragma once

#include <string>

#include "screens/BaseScreen.hpp"

namespace qy {

// The home scene's screen: it starts the background music, unless a player made in an
// earlier scene is still playing (the player survives scene changes).
class HomeScreen : public BaseScreen {
  public:
    // Resource key of the background music player's template ("Prefabs/BackgroundMusic").
    std::string bgMusicTemplate;

    void Start() override;
};

}  // namespace qy
