#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// On the map: opens the gift calendar by itself on the first map visit of a run, when
// today's gift has not been claimed yet.
class DailyRewardCheck : public Component {
  public:
    void Start() override;
};

}  // namespace qy
