#include "meta/LevelAvatar.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

void LevelAvatar::Update() {
    if (!floating) return;
    float dt = Time::deltaTime();
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.anchoredPosition.y += std::sin(runningTime + dt) * count;
    runningTime += dt * 2.0f;
}

}  // namespace qy
