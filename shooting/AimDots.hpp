#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class GameObject;
class SpriteRenderer;

// Draws one aim-line segment as a row of dots along the object's up axis, from its origin to
// the segment's length; the dots after the first are drawn upright on whole pixels. The object's
// own sprite is the segment sprite the aim fades and tints; the other dots copy its colour every
// frame. The dots are made once, when the segment wakes, so dragging creates nothing.
class AimDots : public Component {
  public:
    static constexpr int kDefaultCount = 48;
    float Spacing = 0.3f;
    int Count = kDefaultCount;

    void SetLength(float length);
    float length() const { return length_; }
    int visibleDots() const { return visible_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    SpriteRenderer* own_ = nullptr;
    std::vector<Ref<GameObject>> dots_;
    float length_ = 0.0f;
    int visible_ = 1;
};

}  // namespace qy
