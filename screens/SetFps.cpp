#include "screens/SetFps.hpp"

#include "platform/Application.hpp"

namespace qy {

void SetFps::Start() {
    Application::SetTargetFrameRate(Fps);
}

}  // namespace qy
