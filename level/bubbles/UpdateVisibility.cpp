#include "level/UpdateVisibility.hpp"

#include "platform/GameObject.hpp"
#include "platform/SpriteRenderer.hpp"

namespace qy {

void UpdateVisibility::OnEnable() {
    auto* renderer = GetComponent<SpriteRenderer>();
    Visible = renderer && renderer->isVisible();
}

}  // namespace qy
