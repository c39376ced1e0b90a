#pragma once

#include <string>
#include <string_view>

namespace qy {

class Engine;

// Scenes written as templates: a scene name with no builder in code loads
// content/Scenes/<name>.json, a list of object trees (or one tree) made with their names.
class ContentScenes {
  public:
    // Makes the engine fall back to content scenes.
    static void Install(Engine& engine);
    static bool Exists(std::string_view name);
    // Makes the scene's objects; false (and a logged message) when the file is missing
    // or bad.
    [[nodiscard]] static bool Build(Engine& engine, const std::string& name);
};

}  // namespace qy
