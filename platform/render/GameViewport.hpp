#pragma once

namespace qy {

// The part of the window the game draws in. The game is laid out for portrait phones: a
// window wider than 9:16 (a desktop window dragged wide, a landscape full screen) gets
// black bars left and right, and one taller than 9:21 bars above and below, so the
// interface is never laid out for a shape no phone has (which stretched the backgrounds
// and pushed widgets into each other). Pixels, origin top-left of the window.
class GameViewport {
  public:
    static constexpr float kWidestAspect = 9.0f / 16.0f;
    static constexpr float kTallestAspect = 9.0f / 21.0f;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The largest centred rectangle of an allowed shape inside a window of w x h pixels.
    static GameViewport Fit(int w, int h);

    bool coversWindow(int w, int h) const { return x == 0 && y == 0 && width == w && height == h; }
};

}  // namespace qy
