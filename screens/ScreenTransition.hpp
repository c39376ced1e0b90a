#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

namespace qy {

// Put on a button or popup that leaves the scene: empties the message bus (the handlers of
// the scene being left must not hear the next scene's messages), then fades to the scene.
class ScreenTransition : public Component {
  public:
    std::string Scene;
    float Duration = 1.0f;
    qy::Color Color = qy::Color::black();

    void PerformTransition();
};

}  // namespace qy
