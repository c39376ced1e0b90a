#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

// The free-coins button on the map: it bobs up and down and swells and shrinks, endlessly,
// with a shine turning slowly behind it. All three are shown on the map's ticks (MapTicks):
// the bob and the swell in whole pixels, the shine in whole degrees.
class WatchADsBtn : public Component {
  public:
    static constexpr float kBob = 10.0f;
    static constexpr float kBeat = 1.0f;
    static constexpr float kShineSpeed = -15.0f;  // degrees a second, clockwise
    // The shine is shown turned by whole steps of this many degrees: at its size a step
    // moves the tips of its rays about a pixel, so a finer turn would redraw it every frame
    // for changes too small to see.
    static constexpr float kShineStep = 1.0f;
    static constexpr Vector2 kSmall{140.0f, 170.0f};
    static constexpr Vector2 kLarge{154.0f, 187.0f};

    Ref<GameObject> Shine;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void LoadADSPopup();

    // How far the shine has turned, before the turn shown is cut to whole steps.
    float shineTurn() const { return shineTurn_; }
    // Where the bob and the swell are, before they are cut to whole pixels: the rise over the
    // button's resting place and the size, in the button's own units.
    float bob() const { return bob_; }
    Vector2 swell() const { return swell_; }
    // Where the button rests (its place when it starts).
    Vector2 rest() const { return rest_; }

  private:
    float shineTurn_ = 0.0f;
    Vector2 rest_;
    float bob_ = 0.0f;
    Vector2 swell_ = kSmall;
    long shownTick_ = 0;
    bool shown_ = false;
};

}  // namespace qy
