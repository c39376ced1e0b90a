#include "shooting/KeyboardAim.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/input/InputState.hpp"
#include "platform/loop/Time.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"

namespace qy {

void KeyboardAim::Update() {
    qy::Shooter* aim = Shooter.get();
    if (!aim) return;
    bool pointer =
        Input::touchCount() > 0 || Input::GetMouseButtonDown() || Input::GetMouseButton();
    if (pointer) {
        // The pointer's gesture owns the aim; the keys give it up without shooting.
        aiming_ = false;
        return;
    }
    if (Input::GetKeyDown(KeyCode::Tab))
        if (qy::PlayerBubbles* queue = PlayerBubbles.get()) queue->SwapBubbles();

    bool left = Input::GetKey(KeyCode::LeftArrow);
    bool right = Input::GetKey(KeyCode::RightArrow);
    bool fire = Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return);
    if (left != right) {
        bool fine = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        float speed = fine ? FineTurnSpeed : TurnSpeed;
        float lowest = aim->MaxAngle + kEdgeMargin;
        angle_ = std::clamp(angle_ + (left ? speed : -speed) * Time::deltaTime(), lowest,
                            180.0f - lowest);
        if (!AimNow()) return;
    } else if (aiming_ && !fire) {
        // Keep the line on the board as it changes (a refill, a scroll).
        AimNow();
    }
    if (!fire) return;
    if (!aiming_) {
        AimNow();
        return;
    }
    aim->HandleTouchUp();
    aiming_ = false;
}

bool KeyboardAim::AimNow() {
    qy::Shooter* aim = Shooter.get();
    if (!aim) return false;
    aim->EndLeadByPlayer();
    // A key press starts on nothing, so it may aim whatever the last pointer press began on.
    aim->SetInputEnabled(true);
    if (!aim->CanAimNow()) return false;
    if (!aiming_) {
        aim->HandleTouchDown();
        aiming_ = true;
    }
    float turn = angle_ * std::numbers::pi_v<float> / 180.0f;
    if (!aim->AimAlong({std::cos(turn), std::sin(turn)})) {
        // Nothing to aim with yet (a shot in flight, a popup): come back when it is allowed.
        if (aim->dotsHidden()) Stop();
        return false;
    }
    return true;
}

void KeyboardAim::Stop() {
    if (!aiming_) return;
    aiming_ = false;
    if (qy::Shooter* aim = Shooter.get()) aim->HandleTouchUp();
}

}  // namespace qy
