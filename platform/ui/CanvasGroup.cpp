/*
 * Works out what the canvas groups on an object and its ancestors add up to. Disabled groups are
 * passed over, and an object under no group gets alpha 1 and both switches on.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/core/GameObject.hpp"

namespace qy {

float CanvasGroup::AlphaOf(const GameObject& object) {
    float a = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>();
            g && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>();
            g && g->enabled() && !g->interactable)
            return false;
    return true;
}

}  // namespace qy
