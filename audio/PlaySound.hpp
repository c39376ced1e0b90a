#pragma once

#include <string_view>

#include "platform/core/Component.hpp"

namespace qy {

// Lets buttons and animation events play an effect by name.
class PlaySound : public Component {
  public:
    void Play(std::string_view soundName);
};

}  // namespace qy
