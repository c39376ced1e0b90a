#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// The wheel's button on the map.
class SpinButton : public Component {
  public:
    void OpenSpinPopup();
};

}  // namespace qy
