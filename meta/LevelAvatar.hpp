#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// The player's token on the map: it stands on the current level and bobs gently. The bob is
// worked out every frame and shown on the map's ticks (MapTicks), in whole pixels.
class LevelAvatar : public Component {
  public:
    bool floating = false;
    float runningTime = 0.0f;
    // Bobbing amplitude per frame, in canvas units (a five-hundredth of a world unit).
    float count = 0.24f;

    void Update() override;

    // Where the bob has taken the token, before it is cut to whole pixels.
    float floatingY() const { return floatY_; }

  private:
    // The place the bob started from (where the token was put), the bob's exact place, and
    // the place shown: when the shown place is not where the token stands, something else
    // moved it, and the bob goes on from there.
    float restY_ = 0.0f;
    float floatY_ = 0.0f;
    float shownY_ = 0.0f;
    long shownTick_ = 0;
    bool placed_ = false;
};

}  // namespace qy
