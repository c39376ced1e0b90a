#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

// An orthographic camera: it shows orthographicSize world units above and below its
// position, and as much sideways as the screen's aspect ratio allows. Screen points are
// pixels with the origin at the bottom-left and y up.
class Camera : public Component {
  public:
    // The enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* main();

    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromRgba8(40, 60, 110);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The visible area in world units.
    Rect ViewRect() const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qy
