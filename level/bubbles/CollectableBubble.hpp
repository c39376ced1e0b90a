#pragma once

#include "level/board/BubbleTypes.hpp"
#include "level/bubbles/Bubble.hpp"

namespace qy {

// A collectable (the fish): counted once towards collect-collectables goals.
class CollectableBubble : public Bubble {
  public:
    CollectableBubble() { SetKind(this); }
    CollectableBubbleType Type = CollectableBubbleType::Fish;
    // Its collection has been counted in this use.
    bool HaveCollected = false;

    void ShowExplosionFx(FxPool& fxPool) override;
    void OnEnable() override;
};

}  // namespace qy
