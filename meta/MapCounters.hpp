#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// The lives and coins counters at the top of the map. Coins follow every change of the
// balance at once; both are read again twice a second (the lives countdown refills them).
class MapCounters : public Component {
  public:
    static constexpr float kRefresh = 0.5f;

    Ref<Text> lives;
    Ref<Text> coins;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Show();

  private:
    float sinceShown_ = 0.0f;
    int coinsListener_ = 0;
};

}  // namespace qy
