#pragma once

#include <string>
#include <vector>

#include "platform/render/Sprites.hpp"
#include "platform/ui/Graphic.hpp"

namespace qy {

// A picture from the sprite manifest stretched over its rectangle, or a plain colour
// rectangle when it has no sprite. A filled image shows only part of the picture:
// horizontally, vertically or as a pie (radial 360) according to fillAmount.
class Image final : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom,
    // 1 from the top. Radial360: the pie starts at 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };
    enum RadialOrigin { kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3 };

    // Canvas units per world unit of the sprite manifest: a sprite at native size on a
    // reference-resolution canvas looks as big as in the world seen by the 16-unit camera.
    static constexpr float kUnitsPerWorldUnit = 120.0f;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::string& sprite() const { return spriteKey_; }
    void SetSprite(std::string key);
    const SpriteInfo* spriteInfo() const { return info_; }

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's manifest size.
    void SetNativeSize();

    // The visible part as a triangle fan in the rectangle's unit square (0..1 on both axes,
    // origin bottom-left); empty when nothing shows. Simple images give the whole square.
    std::vector<Vector2> VisiblePolygon() const;

  private:
    std::string spriteKey_;
    const SpriteInfo* info_ = nullptr;
    float fillAmount_ = 1.0f;
};

}  // namespace qy
