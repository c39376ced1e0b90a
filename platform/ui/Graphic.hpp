#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Canvas;
class RectTransform;

// Something an interface canvas draws inside its RectTransform (an Image or a Text). It has
// a colour with alpha and may be the target of pointer ray casts. Adding one gives the
// object a RectTransform if it has none.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    // A multiplier that buttons use for their pressed look; fades and colour tweens work on
    // color, so the two never fight.
    Color tint = Color::white();
    // A brightening drawn over the picture (0 none, 1 twice as bright): a reached goal's
    // pop. Images only.
    float flash = 0.0f;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // The colour drawn: color x tint, with the alpha of the canvas groups above.
    Color drawColor() const;
    // Whether a screen point hits this graphic (inside its rectangle and its masks).
    virtual bool HitTest(Vector2 screen) const;

    void Awake() override;
};

}  // namespace qy
