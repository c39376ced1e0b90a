#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic };
enum class ForceMode2D { Force, Impulse };

// Makes its object's colliders a moving body. Dynamic bodies feel gravity (times
// gravityScale) and forces; kinematic bodies move only by their velocity or their transform.
// Settings made while the object is inactive are kept and applied when it becomes active.
// Moving the transform from game code teleports the body before the next step.
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);

    // Rotation is left alone by contacts when frozen.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // A body that is not simulated keeps its state but takes part in nothing.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Dynamic bodies only: a force acts over the next step, an impulse changes the velocity
    // at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

    // The velocity last set by game code; what a body starts with when it is (re)made.
    Vector2 requestedVelocity() const { return velocity_; }

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world() const;
    void SettingsChanged();

    // The world's record of this body while it is in the world, null otherwise.
    void* inWorld_ = nullptr;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    Vector2 velocity_{};
    bool freezeRotation_ = false;
    bool simulated_ = true;
};

}  // namespace qy
