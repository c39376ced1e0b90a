/*
 * Plays out one spin: each Step returns the turn for the current speed, then changes that speed
 * for the next call, moving through gain, hold and brake. The spin counts as stopped only on the
 * call that finds the speed at or below zero. The marker functions share no state with it.
 */
#include "meta/WheelMotion.hpp"

#include <cmath>
#include <numbers>

#include "platform/math/Random.hpp"

namespace qy {

WheelMotion WheelMotion::Draw() {
    float top = Random::Range(kMinTopSpeed, kMaxTopSpeed);
    float hold = Random::Range(kMinHold, kMaxHold);
    return {top, hold};
}

float WheelMotion::Step(float frameTime) {
    if (stopped_) return 0.0f;
    if (speed_ <= 0.0f) {
        stopped_ = true;
        return 0.0f;
    }
    const float turn = -speed_ * frameTime;
    switch (phase_) {
        case Phase::SpeedUp:
            if (skip_ > 0) {
                --skip_;
            } else if (speed_ < top_) {
                // The top is checked before the gain, so the speed may pass it by less than one
                // step: with a top of 201, 200 still gains and 202.5 is held.
                speed_ += kSpeedStep;
                skip_ = 1;  // the next gain two frames from now
            } else {
                phase_ = Phase::Hold;
            }
            break;
        case Phase::Hold:
            held_ += frameTime;
            if (held_ >= hold_) phase_ = Phase::SlowDown;
            break;
        case Phase::SlowDown:
            speed_ -= kBrake;
            break;
    }
    return turn;
}

// Needs a frameTime above zero, since the hold ends only by adding up frame times.
float WheelMotion::TotalTurn(float topSpeed, float holdTime, float frameTime) {
    WheelMotion motion(topSpeed, holdTime);
    double total = 0.0;
    while (!motion.stopped()) total += motion.Step(frameTime);
    return static_cast<float>(total);
}

int NearestMarker(const std::vector<Vector2>& markers, Vector2 pointer) {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(markers.size()); ++i) {
        float d = Vector2::Distance(markers[static_cast<size_t>(i)], pointer);
        // The first marker is taken whatever its distance, so the initial bestDistance is never
        // compared.
        if (best < 0 || d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Vector2 TurnedMarker(Vector2 centre, Vector2 local, float degrees) {
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {centre.x + static_cast<float>(c * local.x - s * local.y),
            centre.y + static_cast<float>(s * local.x + c * local.y)};
}

}  // namespace qy
