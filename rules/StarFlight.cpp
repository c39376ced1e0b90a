/*
 * Moves a star along a curved tween and finishes with a scale pop, child particles and a callback.
 * FlyTo resets the state and starts the path, whose completion runs Arrive. Awake must run first,
 * because both the reset and the pop work from the scale it stores.
 */
#include "rules/StarFlight.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/TrailRenderer.hpp"

namespace qy {

void StarFlight::Awake() {
    restScale_ = transform().localScale();
}

void StarFlight::OnDisable() {
    path_.Kill();
    pop_.Kill();
    flying_ = false;
}

Vector2 StarFlight::PathMiddle(Vector2 from, Vector2 to) const {
    Vector2 d = to - from;
    // The left-hand normal of the line: from (0,0) to (4,0) it is (0,1), so an Arc of 1.5 puts the
    // middle at (2,1.5).
    Vector2 side = Vector2{-d.y, d.x}.normalized();
    return (from + to) * 0.5f + side * Arc;
}

void StarFlight::FlyTo(Vector2 target, std::function<void()> onArrive) {
    path_.Kill();
    pop_.Kill();
    // A pop killed halfway would otherwise leave the star at an in-between scale.
    transform().SetLocalScale(restScale_);
    target_ = target;
    onArrive_ = std::move(onArrive);
    arrived_ = false;
    flying_ = true;
    const Vector2 from = transform().position();
    if (auto* trail = GetComponent<TrailRenderer>()) {
        trail->Clear();
        trail->emitting = true;
    }
    // Too short a path has no usable direction for the bow, so the star arrives at once and
    // onArrive runs before FlyTo returns.
    if (Vector2::Distance(from, target) < 1e-4f) {
        Arrive();
        return;
    }
    Ref<StarFlight> self = this;
    path_ = Tweens::Path(transform(), {PathMiddle(from, target), target}, Duration)
                .SetEase(Ease::InOutSine)
                .OnComplete([self] {
                    if (StarFlight* flight = self.get()) flight->Arrive();
                });
}

void StarFlight::Arrive() {
    flying_ = false;
    arrived_ = true;
    transform().SetPosition(target_);
    // The trail stops growing and its last points fade out behind the star.
    if (auto* trail = GetComponent<TrailRenderer>()) trail->emitting = false;
    for (auto* particles : gameObject().GetComponentsInChildren<ParticleSystem>())
        particles->Play();
    // With the defaults the star grows to 1.45 times its scale in 0.105 s and settles back in
    // 0.195 s.
    Sequence pop = Tweens::NewSequence();
    pop.Append(Tweens::Scale(transform(), restScale_ * PopScale, PopDuration * 0.35f))
        .Append(Tweens::Scale(transform(), restScale_, PopDuration * 0.65f).SetEase(Ease::OutBack))
        .SetTarget(this);
    pop_ = pop;
    // The callback is moved out and called last, so it may start a new FlyTo without its own
    // closure being overwritten while it runs.
    if (auto done = std::move(onArrive_)) done();
}

}  // namespace qy
