#pragma once

namespace qy {

class Engine;

// Registers every scene of the game with the engine, by name.
class SceneCatalog {
  public:
    static constexpr const char* kStartScene = "Loading";
    static void RegisterAll(Engine& engine);
};

}  // namespace qy
