#pragma once

#include <string>

namespace qy {

// Static access to scene loading on the running engine.
class SceneManager {
  public:
    // Loads at the end of the current frame.
    static void LoadScene(const std::string& name);
    static const std::string& activeScene();
};

}  // namespace qy
