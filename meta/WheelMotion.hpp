#pragma once

#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

// How the lucky wheel turns, frame by frame: from 50 degrees a second it gains 2.5 every
// second frame up to its top speed, holds that speed for its hold time, then loses 4 every
// frame until it stops. Top speed and hold time are drawn once per spin; nothing else is
// random, so the winning segment follows from them and the frame times.
class WheelMotion {
  public:
    static constexpr float kStartSpeed = 50.0f;
    static constexpr float kSpeedStep = 2.5f;
    static constexpr float kBrake = 4.0f;
    static constexpr float kMinTopSpeed = 200.0f;
    static constexpr float kMaxTopSpeed = 300.0f;
    static constexpr float kMinHold = 1.5f;
    static constexpr float kMaxHold = 3.0f;

    WheelMotion(float topSpeed, float holdTime) : top_(topSpeed), hold_(holdTime) {}
    // A spin with its top speed and hold time drawn from the game's random generator.
    static WheelMotion Draw();

    // One frame of frameTime seconds: the wheel's turn in this frame in degrees (negative is
    // clockwise), after which the speed changes for the next frame. 0 once stopped.
    float Step(float frameTime);
    bool stopped() const { return stopped_; }
    float speed() const { return speed_; }
    float topSpeed() const { return top_; }
    float holdTime() const { return hold_; }

    // The wheel's whole turn from start to stop at a steady frame time.
    static float TotalTurn(float topSpeed, float holdTime, float frameTime);

  private:
    enum class Phase { SpeedUp, Hold, SlowDown };
    float top_;
    float hold_;
    float speed_ = kStartSpeed;
    float held_ = 0.0f;
    int skip_ = 0;
    Phase phase_ = Phase::SpeedUp;
    bool stopped_ = false;
};

// The segment under the pointer: the marker nearest the pointer, where on equal distances
// the later marker wins. Markers are given in their order on the wheel. -1 when there are
// none.
int NearestMarker(const std::vector<Vector2>& markers, Vector2 pointer);

// Where a marker at `local` on the wheel (relative to the wheel's centre) is once the wheel
// has turned by `degrees` (counter-clockwise positive) about its centre.
Vector2 TurnedMarker(Vector2 centre, Vector2 local, float degrees);

}  // namespace qy
