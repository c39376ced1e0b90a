#pragma once

namespace qy {

class Engine;
class GameObject;

// A part of the engine that takes part in the frame loop (physics, tweens, animation,
// interface layout). Systems are made on first use through Engine::GetSystem<T>().
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // After the components' FixedUpdate, once per fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After delayed calls and routines: tweens, animators, particles.
    virtual void Animate(float /*dt*/) {}
    // After LateUpdate and before visibility and drawing.
    virtual void PreRender() {}
    // When an object's destruction takes effect (before its memory goes).
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace qy
