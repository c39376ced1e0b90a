#pragma once

#include <string>

#include "platform/ui/Graphic.hpp"

namespace qy {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line (or wrapped lines) of text inside its rectangle, drawn with the interface font.
// Sizes are canvas units. An outline draws the text's shape widened in outlineColor under it.
class Text final : public Graphic {
  public:
    std::string text;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 3.0f;

    void SetText(std::string value) { text = std::move(value); }

    Text() { raycastTarget = false; }
};

}  // namespace qy
