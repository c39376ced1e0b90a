/*
 * Takes the starting visibility from the renderer on enable, or false when there is none.
 */
#include "level/bubbles/UpdateVisibility.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace qy {

void UpdateVisibility::OnEnable() {
    auto* renderer = GetComponent<SpriteRenderer>();
    Visible = renderer && renderer->isVisible();
}

}  // namespace qy
