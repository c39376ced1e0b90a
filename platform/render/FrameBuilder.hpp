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
    // The interface is laid out first, unless the caller says the frame loop has just done
    // it (the draw step of a frame comes right after the layout pass, with nothing between
    // that moves the interface).
    enum class Layout { Now, AlreadyDone };
    static void Build(Engine& engine, DrawList& out, Layout layout = Layout::Now);
};

}  // namespace qy
