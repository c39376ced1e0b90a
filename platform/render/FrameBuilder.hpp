#pragma once

#include "platform/render/DrawList.hpp"

namespace qy {

class Engine;

// Turns the engine's visible state into a DrawList: the world's sprite renderers, particles
// and trails by sorting order (creation order among equals) seen through the main camera,
// then every canvas by its sorting order, each graphic with its canvas groups' alpha and its
// masks' clip. No backend types: tests check what would be drawn, backends draw it.
class FrameBuilder {
  public:
    static void Build(Engine& engine, DrawList& out);
};

}  // namespace qy
