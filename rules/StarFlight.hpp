#pragma once

#include <functional>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/tween/Tween.hpp"

namespace qy {

// A star earned on the board flying to where it is counted (the star bar, a goal): it
// leaves a sparkle trail (its TrailRenderer) along a short curve that bows out sideways,
// and on arrival pops in scale and bursts its child particles. The object needs no pool:
// the caller decides what happens after onArrive.
class StarFlight : public Component {
  public:
    float Duration = 0.8f;
    // How far the middle of the path lies to the side of the straight line (world units);
    // negative bows the other way.
    float Arc = 1.5f;
    // The arrival pop: the largest scale, relative to the star's own, and its length.
    float PopScale = 1.45f;
    float PopDuration = 0.3f;

    // Flies from where the star is now; a flight under way is replaced.
    void FlyTo(Vector2 target, std::function<void()> onArrive = {});
    bool isFlying() const { return flying_; }
    bool hasArrived() const { return arrived_; }
    Vector2 target() const { return target_; }
    // The middle point the path passes through.
    Vector2 PathMiddle(Vector2 from, Vector2 to) const;

    void Awake() override;
    void OnDisable() override;

  private:
    void Arrive();

    Vector2 restScale_ = Vector2::one();
    Vector2 target_{};
    bool flying_ = false;
    bool arrived_ = false;
    Tween path_;
    Tween pop_;
    std::function<void()> onArrive_;
};

}  // namespace qy
