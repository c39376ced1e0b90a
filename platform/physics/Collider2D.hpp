#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Rigidbody2D;
class PhysicsWorld;

// Base of the 2D colliders. A collider belongs to the body of its own object: the object's
// Rigidbody2D when it has one, otherwise a static body that follows the object's transform.
// A disabled collider (or one on an inactive object) takes no part in contacts or queries.
// Shapes are scaled by the transform's lossy scale and placed at offset in the object's
// local frame.
class Collider2D : public Component {
  public:
    struct Shape {
        enum class Kind { Circle, Box };
        Kind kind = Kind::Circle;
        Vector2 offset{};
        float radius = 0.5f;       // circles
        Vector2 size{1.0f, 1.0f};  // boxes
    };

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The object's Rigidbody2D, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape (false while disabled).
    bool OverlapPoint(Vector2 worldPoint) const;

    // The shape in the object's local frame, before scaling; the physics world builds the
    // fixture from it.
    virtual Shape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Subclasses call this when the shape changed, so a live fixture is rebuilt.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world() const;

    // The world's record of this collider while it is in the world, null otherwise: a
    // collider switched off that never went in (or already left) has nothing to undo.
    void* inWorld_ = nullptr;
    bool isTrigger_ = false;
    Vector2 offset_{};
};

}  // namespace qy
