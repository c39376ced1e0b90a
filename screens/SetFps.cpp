/*
 * Applies the component's Fps as the application's target frame rate when it starts.
 */
#include "screens/SetFps.hpp"

#include "platform/loop/Application.hpp"

namespace qy {

void SetFps::Start() {
    Application::SetTargetFrameRate(Fps);
}

}  // namespace qy
