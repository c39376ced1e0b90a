#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Sets the application's target frame rate when its scene starts.
class SetFps : public Component {
  public:
    int Fps = 60;

    void Start() override;
};

}  // namespace qy
