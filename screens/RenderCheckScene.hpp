#pragma once

namespace qy {

class Engine;

// A scratch scene for looking at the renderer: a background, a board of bubbles, a particle
// burst, a trail and an interface canvas with a panel, texts, a filled bar, a radial fill, a
// button and a scrolling list.
class RenderCheckScene {
  public:
    static constexpr const char* kName = "RenderCheck";
    static void Build(Engine& engine);
};

}  // namespace qy
