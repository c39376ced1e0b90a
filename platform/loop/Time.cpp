/*
 * Reads the current engine's clock afresh on each call; fixedDeltaTime alone returns a constant.
 */
#include "platform/loop/Time.hpp"

#include "platform/loop/Engine.hpp"

namespace qy {

float Time::deltaTime() {
    return Engine::Current().clock().deltaTime;
}
// Narrowing to float loses precision as the clock grows; timeAsDouble returns the same value
// unrounded.
float Time::time() {
    return static_cast<float>(Engine::Current().clock().time);
}
double Time::timeAsDouble() {
    return Engine::Current().clock().time;
}
float Time::fixedDeltaTime() {
    return Engine::kFixedDeltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().clock().frameDeltaTime;
}
long Time::frameCount() {
    return Engine::Current().clock().frameCount;
}
double Time::realtimeSinceStartup() {
    return Engine::Current().RealtimeSinceStartup();
}

}  // namespace qy
