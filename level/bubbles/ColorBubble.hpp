#pragma once

#include "level/board/BubbleTypes.hpp"
#include "level/bubbles/Bubble.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Transform;

// An ordinary coloured bubble, optionally under a cover. Only colour bubbles match each other.
// Child 0 is its sprite object (with the visibility tracker and the animator); child 1, while
// it has one, is its cover.
class ColorBubble : public Bubble {
  public:
    ColorBubble() { SetKind(this); }
    ColorBubble(int row, int column, ColorBubbleType type) : Bubble(row, column), Type(type) {
        SetKind(this);
    }

    ColorBubbleType Type = ColorBubbleType::Black;  // never All
    qy::CoverType CoverType = qy::CoverType::None;

    // Whether the sprite object is on screen now.
    bool Visible() const;

    void ShowExplosionFx(FxPool& fxPool) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void RestoreScale();

    Transform* childTransform = nullptr;
    Vector2 originalScale = Vector2::one();
};

}  // namespace qy
