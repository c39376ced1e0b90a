#pragma once

#include "platform/core/Component.hpp"

namespace qy {

// Settings for a whole interface subtree: an alpha multiplied into every picture and text
// below it (animators fade popups through it), and switches for pointer input.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of every group on the object and above it.
    static float AlphaOf(const GameObject& object);
    // False when a group on the object or above it blocks ray casts.
    static bool BlocksRaycastsAt(const GameObject& object);
    // False when a group on the object or above it is not interactable.
    static bool InteractableAt(const GameObject& object);
};

}  // namespace qy
