#pragma once

#include "platform/physics/Collider2D.hpp"

namespace qy {

// An axis-aligned (in the object's frame) box of size world units, before scale.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    // Negative components are taken as their magnitude; zero ones as a tiny extent.
    void SetSize(Vector2 size);
    Shape shape() const override;

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace qy
