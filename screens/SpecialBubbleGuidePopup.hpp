#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

// Introduces a new bubble kind on the level where it first appears: two pictures and a line
// of text. The level waits behind it: its play starts when the guide is closed with OK.
class SpecialBubbleGuidePopup : public Popup {
  public:
    struct Guide {
        int Level;
        int Left;  // picture indexes into sprites
        int Right;
        std::string_view Text;
    };

    // The guide of a level, or nullptr for a level without one (the popup then stays as its
    // template was made).
    static const Guide* GuideFor(int level);

    // Pictures in pairs, 22 of them (indexes 0..21).
    std::vector<std::string> sprites;
    Ref<Image> left;
    Ref<Image> right;
    Ref<Text> Introduce;
    int Level = 0;
    // How the screen that opened the guide starts the level's play; the game screen sets it.
    // Empty anywhere else (the Gallery shows the guides without a level behind them).
    std::function<void()> StartGame;

    void SetLevel(int level) { Level = level; }
    void Start() override;
    void OnButtonPressed();
};

}  // namespace qy
