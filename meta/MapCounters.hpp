#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// The lives and coins counters at the top of the map. They are read again twice a second:
// popups over the map (a gift, a refill) change them.
class MapCounters : public Component {
  public:
    static constexpr float kRefresh = 0.5f;

    Ref<Text> lives;
    Ref<Text> coins;

    void Start() override;
    void Update() override;
    void Show();

  private:
    float sinceShown_ = 0.0f;
};

}  // namespace qy
