#pragma once

namespace qy {

class Engine;

// Registers the scenes of this folder (the developer scenes) with the engine, by name; the
// loading scene and the map come with them from the map's folder.
class SceneCatalog {
  public:
    static constexpr const char* kStartScene = "Loading";
    static void RegisterAll(Engine& engine);
};

}  // namespace qy
