/*
 * Forwards each static call to the engine that Engine::Current returns, so an engine must exist
 * first.
 */
#include "platform/loop/Application.hpp"

#include "platform/loop/Engine.hpp"

namespace qy {

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}

}  // namespace qy
