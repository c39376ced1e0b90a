#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Bubble;
class CircleCollider2D;
class PooledObject;
class Rigidbody2D;
class SpriteRenderer;

// Drops a bubble that leaves the board: a push up and sideways, strong gravity, a fade, and
// the return to its pool. The fish flies up off the screen instead. Every board bubble object
// carries one next to its Bubble.
class Falling : public Component {
  public:
    static constexpr float kBottomY = -2.0f;
    static constexpr float kReturnDelay = 2.5f;
    static constexpr float kEnergyDelay = 0.3f;
    static constexpr float kFishFlightTime = 2.0f;

    void Fall();

    bool falling() const { return falling_; }
    bool falled() const { return falled_; }
    Vector2 thisPos() const { return thisPos_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    bool IsFish() const;
    bool IsIron() const;
    void FlyAway();
    Routine ReturnWhenDone();

    SpriteRenderer* spriteRenderer = nullptr;
    CircleCollider2D* circleCollider = nullptr;
    Rigidbody2D* body = nullptr;
    // The bubble beside it (its kind tells a fish or an iron blocker) and the pool's handle.
    Ref<Bubble> bubble_;
    Ref<PooledObject> pooled_;
    bool falling_ = false;
    bool falled_ = false;
    bool flying_ = false;  // the fish's flight, which doubles its scale
    Vector2 thisPos_{};
};

}  // namespace qy
