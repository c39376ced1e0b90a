#pragma once

#include <string>

namespace qy {

class Component;
class Engine;

// The scenes of the way through the game: the loading screen and the level map, on top of
// the screens' own catalogue.
class MapScenes {
  public:
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kMap = "LevelScreen";
    static constexpr const char* kGame = "Game";

    static void RegisterAll(Engine& engine);

    // Leaves for the scene through the ScreenTransition on the component's object (whose
    // Scene the template names), or a plain fade to the game when the template has none.
    static void GoToScene(Component& from);
};

}  // namespace qy
