#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Turns its object one degree clockwise every frame: the rays behind a reward.
class RotateShine : public Component {
  public:
    static constexpr float kStep = -1.0f;
    void Update() override;
};

}  // namespace qy
