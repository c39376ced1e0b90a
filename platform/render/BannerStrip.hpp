#pragma once

#include <cmath>

#include "platform/loop/EngineSystem.hpp"
#include "platform/math/Color.hpp"

namespace qy {

class Engine;

// The strip of the window a banner ad takes while it is shown. The game does not draw under
// it: the backend makes the game's rectangle (the engine's screen) end above the strip and
// paints the strip itself, so no button of any screen can sit under the banner.
class BannerStrip : public EngineSystem {
  public:
    // The banner's share of the window's height (150 units of a 1920 unit tall screen).
    static constexpr float kShareOfHeight = 150.0f / 1920.0f;

    explicit BannerStrip(Engine&) {}
    static BannerStrip& Of(Engine& engine);

    void Show(Color background);
    void Hide();
    bool shown() const { return shown_; }
    Color color() const { return color_; }
    // Changes whenever the strip is shown, hidden or recoloured, so a backend can tell.
    unsigned version() const { return version_; }

    // The strip's height in pixels for a window this tall (0 while hidden).
    int HeightFor(int windowHeight) const {
        return shown_ ? static_cast<int>(std::lround(windowHeight * kShareOfHeight)) : 0;
    }

  private:
    bool shown_ = false;
    Color color_ = Color::black();
    unsigned version_ = 0;
};

}  // namespace qy
