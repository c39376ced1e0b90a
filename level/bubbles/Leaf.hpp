#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class Animator;
class FxPool;
class Transform;

// A leaf hanging above one column of the top row. Released by the rules, it plays its
// release animation and goes back to its pool DestroyDelay seconds later.
class Leaf : public Component {
  public:
    static constexpr float DestroyDelay = 2.0f;

    Ref<qy::FxPool> FxPool;

    void Destroy();
    // Spawns the leaf particle effect at the leaf.
    void PlayParticleFx();
    bool released() const { return destroy; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Animator* animator = nullptr;
    Transform* mouth = nullptr;
    Transform* tears = nullptr;
    bool destroy = false;
    float accTime = 0.0f;
};

}  // namespace qy
