#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class PlayerBubbles;
class Shooter;

// Aiming from the keyboard on a desktop, through the same aim as a drag: the left and right
// arrows turn the aim (Shift for fine steps), Space or Enter shoots (the first press only
// shows the line when it is not up yet), Tab swaps the launcher and the next bubble. A press
// of the mouse or a finger takes over from the keys.
class KeyboardAim : public Component {
  public:
    // Degrees per second while an arrow is held, and with Shift.
    static constexpr float kTurnSpeed = 60.0f;
    static constexpr float kFineTurnSpeed = 10.0f;
    static constexpr float kStartAngle = 90.0f;
    // How far inside the refused band the keys stop, in degrees.
    static constexpr float kEdgeMargin = 0.5f;

    Ref<qy::Shooter> Shooter;
    Ref<qy::PlayerBubbles> PlayerBubbles;
    float TurnSpeed = kTurnSpeed;
    float FineTurnSpeed = kFineTurnSpeed;

    float angle() const { return angle_; }
    bool aiming() const { return aiming_; }

    void Update() override;

  private:
    // Shows the line at the current angle; false when the shooter refuses now.
    bool AimNow();
    void Stop();

    float angle_ = kStartAngle;
    bool aiming_ = false;
};

}  // namespace qy
