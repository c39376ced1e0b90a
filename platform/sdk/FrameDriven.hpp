#pragma once

namespace qy {

// An SDK implementation that keeps time by the engine's frames (the desktop ones: load
// delays, reply delays). SdkRegistry ticks it once a frame, after routines and delayed calls.
class FrameDriven {
  public:
    virtual ~FrameDriven() = default;
    virtual void Tick(double now) = 0;
};

}  // namespace qy
