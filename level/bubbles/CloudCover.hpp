#pragma once

#include <string>

#include "level/bubbles/BubbleCover.hpp"

namespace qy {

class SpriteRenderer;

// Cloud: hides the bubble until the bubble bursts or a shot lands next to it. Its picture and
// drawing order may change while it breaks, so both are put back when it is pooled.
class CloudCover : public BubbleCover {
  public:
    static constexpr int kSortingOrder = 2;

    void Awake() override;
    void OnDisable() override;

  private:
    SpriteRenderer* spriteRenderer = nullptr;
    std::string originalSprite;
};

}  // namespace qy
