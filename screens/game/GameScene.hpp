#pragma once

namespace qy {

class Engine;

// The level scene: its objects are the content scene "Scenes/Game" (the controller, camera,
// interface and the shooting parts) plus the bubble and effect pool templates, which are
// shared with other scenes and so are made here and handed to everyone who takes from them.
class GameScene {
  public:
    static constexpr const char* kName = "Game";
    static void Build(Engine& engine);
};

}  // namespace qy
