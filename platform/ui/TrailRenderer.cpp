/*
 * Ages a trail's points, drops expired ones and lays new ones as the object moves; enabling and
 * disabling list and unlist it with the interface system that ticks it.
 */
#include "platform/ui/TrailRenderer.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {

void TrailRenderer::Tick(float dt) {
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age >= time) points_.pop_front();
    // Points already laid still age out after emission stops.
    if (!emitting) return;
    Vector2 here = transform().position();
    if (points_.empty() || Vector2::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, 0.0f});
}

void TrailRenderer::OnEnable() {
    UiSystem::Of(engine()).Register(this);
}

void TrailRenderer::OnDisable() {
    UiSystem::Of(engine()).Unregister(this);
}

void TrailRenderer::OnDestroy() {
    UiSystem::Of(engine()).Unregister(this);
}

}  // namespace qy
