#pragma once

#include <memory>
#include <string>

namespace qy {

// The floor of drawing a board at all: a plain SDL2 window that is cleared and given filled
// circles (24-triangle fans, one geometry call each) with the software renderer, then
// presented. Benchmarks time a frame of it beside a frame of the game in the same process.
class BareCircles {
  public:
    BareCircles(int width, int height, int circles);
    ~BareCircles();
    BareCircles(const BareCircles&) = delete;
    BareCircles& operator=(const BareCircles&) = delete;

    bool ok() const;
    const std::string& error() const { return error_; }
    void DrawFrame();

    // Without a display, SDL's dummy video driver stands in and no window is shown.
    static void UseDummyVideoWithoutDisplay();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace qy
