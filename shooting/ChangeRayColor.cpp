/*
 * Looks a bubble's name up in the colour table and paints the result on the line's sprites, then
 * passes the special-look flag to the animators. The name overload ends in the colour overload,
 * which on its own reuses whatever flag the last name lookup left.
 */
#include "shooting/ChangeRayColor.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Animator.hpp"

namespace qy {

void ChangeRayColor::ChangeColor(std::string_view bubbleName) {
    ChangeColorOrNot = false;
    std::array<int, 3> rgb{255, 255, 255};
    bool found = false;
    for (const NamedColor& entry : kColors) {
        if (entry.bubbleName == bubbleName) {
            rgb = entry.rgb;
            found = true;
            break;
        }
    }
    // WhiteBubble(Clone) is in the table, so it gives a white line with the flag false; an
    // unlisted name gives white with the flag true.
    if (!found) ChangeColorOrNot = true;
    r = static_cast<float>(rgb[0]);
    g = static_cast<float>(rgb[1]);
    b = static_cast<float>(rgb[2]);
    a = 255.0f;
    ChangeColor(Color::FromRgba8(static_cast<std::uint8_t>(rgb[0]),
                                 static_cast<std::uint8_t>(rgb[1]),
                                 static_cast<std::uint8_t>(rgb[2]), 255));
}

void ChangeRayColor::ChangeColor(Color color) {
    for (std::size_t i = 0; i < Sprites.size(); ++i) {
        SpriteRenderer* sprite = Sprites[i].get();
        if (!sprite) continue;
        float alpha = i == 0 ? 1.0f : sprite->color.a;
        sprite->color = color.WithAlpha(alpha);
    }
    for (const auto& animator : animators)
        if (Animator* an = animator.get()) an->SetBool("SpecialLine", ChangeColorOrNot);
}

}  // namespace qy
