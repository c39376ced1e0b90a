#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

namespace qy {

class Animator;
class SpriteRenderer;

// Tints the aim line in the colour of the bubble about to be shot. A bubble that is not a
// plain colour bubble (a booster or the energy bomb) turns the line white and tells the line's
// animators to play their special look.
class ChangeRayColor : public Component {
  public:
    struct NamedColor {
        std::string_view bubbleName;
        std::array<int, 3> rgb;
    };
    // The line's colour for each colour bubble, on the 0-255 scale. Some are deliberately
    // lighter or shifted from the bubble's own colour so the line reads over the board.
    static constexpr std::array<NamedColor, 10> kColors{{
        {"YellowBubble(Clone)", {255, 229, 54}},
        {"BlackBubble(Clone)", {164, 255, 241}},
        {"GreenBubble(Clone)", {180, 255, 41}},
        {"RedBubble(Clone)", {255, 51, 74}},
        {"BlueBubble(Clone)", {47, 207, 255}},
        {"OrangeBubble(Clone)", {255, 112, 236}},
        {"PinkBubble(Clone)", {255, 200, 197}},
        {"PurpleBubble(Clone)", {196, 105, 255}},
        {"BrownBubble(Clone)", {255, 134, 25}},
        {"WhiteBubble(Clone)", {255, 255, 255}},
    }};

    // The aim line's sprites; 0 is the first segment, which is made opaque with the tint.
    std::vector<Ref<SpriteRenderer>> Sprites;
    std::vector<Ref<Animator>> animators;
    // The working colour, 0-255.
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;
    float a = 255.0f;
    // The bubble was not a plain colour bubble.
    bool ChangeColorOrNot = false;

    // By the bubble object's name ("RedBubble(Clone)").
    void ChangeColor(std::string_view bubbleName);
    // By an explicit colour (0-1 channels); the other sprites keep their opacity.
    void ChangeColor(Color color);
};

}  // namespace qy
