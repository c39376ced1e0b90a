#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Keeps its object, and with it the services on it, across scene loads.
class ADsController : public Component {
  public:
    // On waking rather than at Start: a scene change asked for in the very first frame
    // must not take the services with it.
    void Awake() override;
};

}  // namespace qy
