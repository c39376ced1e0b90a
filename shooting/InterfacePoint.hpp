#pragma once

#include "platform/math/Vector2.hpp"

namespace qy {

class GameObject;
class RectTransform;

// The world point under the middle of an interface rectangle, seen through the main camera:
// the launcher and the next-bubble slot are interface pivots, while the bubbles placed on
// them live in the world. Zero when there is no camera.
Vector2 WorldPointOf(const RectTransform& rect);
// The same for an object: through its rectangle when it has one, else its own position.
Vector2 WorldPointOf(GameObject& object);

}  // namespace qy
