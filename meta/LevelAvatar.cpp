/*
 * Adds a small sine step to an exact height every frame, but moves the token only when the map
 * tick changes, which is why the exact and the shown height are kept apart.
 */
#include "meta/LevelAvatar.hpp"

#include <cmath>

#include "meta/MapTicks.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/ui/RectTransform.hpp"

namespace qy {

void LevelAvatar::Update() {
    if (!floating) return;
    float dt = Time::deltaTime();
    RectTransform& rect = RectTransform::Of(gameObject());
    const long tick = MapTicks::Now();
    if (!placed_ || rect.anchoredPosition.y != shownY_) {
        restY_ = floatY_ = shownY_ = rect.anchoredPosition.y;
        shownTick_ = tick;
        placed_ = true;
    }
    floatY_ += std::sin(runningTime + dt) * count;
    runningTime += dt * 2.0f;
    // The exact height has already advanced, so frames between ticks still count.
    if (tick == shownTick_) return;
    shownTick_ = tick;
    const float px = MapTicks::PixelsPerUnit(rect.transform()).y;
    shownY_ = restY_ + MapTicks::WholePixels(floatY_ - restY_, px);
    rect.anchoredPosition.y = shownY_;
}

}  // namespace qy
