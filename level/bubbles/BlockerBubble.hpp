#pragma once

#include "level/board/BubbleTypes.hpp"
#include "level/bubbles/Bubble.hpp"

namespace qy {

// A stone, iron, void or sticky bubble: never matched by colour.
class BlockerBubble : public Bubble {
  public:
    BlockerBubble() { SetKind(this); }
    BlockerBubbleType Type = BlockerBubbleType::Stone;

    // Iron survives every blast; it leaves the board only by falling.
    bool CanBeDestroyed() const override { return Type != BlockerBubbleType::IronBubble; }
    void ShowExplosionFx(FxPool& fxPool) override;

  protected:
    bool KeepsSpriteOnReturn() const override { return Type == BlockerBubbleType::StickyBubble; }
};

}  // namespace qy
