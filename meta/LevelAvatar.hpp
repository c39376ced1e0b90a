#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// The player's token on the map: it stands on the current level and bobs gently.
class LevelAvatar : public Component {
  public:
    bool floating = false;
    float runningTime = 0.0f;
    // Bobbing amplitude per frame, in canvas units (a five-hundredth of a world unit).
    float count = 0.24f;

    void Update() override;
};

}  // namespace qy
