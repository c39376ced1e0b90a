#pragma once

namespace qy {

// Game time of the running engine. During FixedUpdate and physics steps deltaTime is the
// fixed step.
class Time {
  public:
    static float deltaTime();
    static float time();
    // The same clock in double precision; timers compare against it so long runs stay exact.
    static double timeAsDouble();
    static float fixedDeltaTime();
    static float unscaledDeltaTime();
    static long frameCount();
    // Real seconds since the engine started (not affected by fixed test deltas).
    static double realtimeSinceStartup();
};

}  // namespace qy
