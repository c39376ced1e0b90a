#pragma once

namespace qy {

// Static access to the application's settings and notices.
class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Ends the run after the current frame; components get OnApplicationQuit.
    static void Quit();
};

}  // namespace qy
