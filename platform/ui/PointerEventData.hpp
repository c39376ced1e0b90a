#pragma once

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class GameObject;

// What the event system tells a handler about the pointer.
struct PointerEventData {
    enum class Button { Left = 0, Right = 1, Middle = 2 };

    Vector2 position;       // screen pixels, y up
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the last event, pixels
    Button button = Button::Left;
    bool dragging = false;
    // The object under the pointer when the event went out (nullptr: none).
    GameObject* pointerCurrentRaycast = nullptr;
    // The object that took the press.
    GameObject* pointerPress = nullptr;
};

}  // namespace qy
