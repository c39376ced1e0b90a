#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// One level on the map: the current level shows its highlight, a won level its stars, a
// later one a lock. Pressing it (unless locked) opens the level's start popup.
class LevelButton : public Component {
  public:
    enum class State { Current, Played, Locked };

    int NumLevel = 0;
    Ref<GameObject> aperture;
    std::string currentButtonSprite = "map_level_current";
    std::string playedButtonSprite = "map_level_played";
    std::string lockedButtonSprite = "map_level_locked";
    std::string yellowStarSprite = "star_on";
    Ref<Image> buttonImage;
    Ref<Text> numLevelTextBlue;
    Ref<Text> numLevelTextPink;
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;

    void Start() override;
    // Shows the state for the current level c (the map's level, read from the store).
    void Refresh(int currentLevel);
    void OnButtonPressed();

    State state() const { return state_; }
    // Stars lit on the map (0..3).
    int litStars() const { return litStars_; }

  private:
    void ShowStars(int lit);
    State state_ = State::Locked;
    int litStars_ = 0;
};

}  // namespace qy
