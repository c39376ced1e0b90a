#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

// The free-coins button on the map: it bobs up and down and swells and shrinks, endlessly,
// with a shine turning slowly behind it.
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
    void LoadADSPopup();

    // How far the shine has turned, before the turn shown is cut to whole steps.
    float shineTurn() const { return shineTurn_; }

  private:
    float shineTurn_ = 0.0f;
};

}  // namespace qy
