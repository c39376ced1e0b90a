#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// The shortcut to the level the player is on: "Level 7". Pressing it does what pressing
// that level's button does; the map also scrolls there.
class CurrentLevelBtn : public Component {
  public:
    int NumLevel = 1;
    Ref<Text> numLevelText;
    // The container of the level buttons.
    Ref<RectTransform> Levels;
    int MaxLevel = 0;

    // With n above the last level on the map, the last one is shown and started.
    void InitInfo(int numlevel);
    void OnButtonPressed();
};

}  // namespace qy
