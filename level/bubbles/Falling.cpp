/*
 * Takes a bubble off the board by physics or, for the fish, by tweens, and then returns it to its
 * pool. Fall starts the motion, the fade and the ReturnWhenDone routine. FixedUpdate adds gravity
 * while falling_ is set and reports the bubble once when it reaches kBottomY. OnEnable and
 * OnDisable clear the state between uses, since the same object is used again.
 */
#include "level/bubbles/Falling.hpp"

#include <vector>

#include "audio/FallSoundController.hpp"
#include "level/board/GameplayConstants.hpp"
#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/MessageCenter.hpp"

namespace qy {

void Falling::Awake() {
    if (Transform* sprite = transform().GetChild(0))
        spriteRenderer = sprite->gameObject().GetComponent<SpriteRenderer>();
    circleCollider = GetComponent<CircleCollider2D>();
    body = GetComponent<Rigidbody2D>();
    bubble_ = GetComponent<Bubble>();
    if (Bubble* bubble = bubble_.get()) bubble->falling_ = this;
}

void Falling::OnEnable() {
    falling_ = false;
    falled_ = false;
    // The last use may have ended faded out, so the alpha starts again at full.
    if (spriteRenderer) spriteRenderer->color.a = 1.0f;
    if (circleCollider) circleCollider->SetEnabled(true);
}

void Falling::OnDisable() {
    falling_ = false;
    if (body) body->SetVelocity({});
    // A fade or flight still running must not reach the object's next use, nor the scale
    // a flight cut short left behind (a pool reset while the fish is in the air).
    if (spriteRenderer) Tweens::KillTarget(spriteRenderer);
    Tweens::KillTarget(transform());
    if (flying_) transform().SetLocalScale(Vector2::one());
    flying_ = false;
}

void Falling::Fall() {
    // The collider stays off for the rest of this use; OnEnable turns it on again.
    if (circleCollider) circleCollider->SetEnabled(false);
    if (IsFish()) {
        FlyAway();
    } else {
        falling_ = true;
        int side = Random::Range(0, 2);
        float vx =
            Random::Range(GameplayConstants::FallingMinXForce, GameplayConstants::FallingMaxXForce);
        if (side == 1) vx = -vx;
        float vy =
            Random::Range(GameplayConstants::FallingMinYForce, GameplayConstants::FallingMaxYForce);
        if (body) body->SetVelocity({vx, vy});
    }
    // On an inactive object no routine is started, so Fall does not schedule its return to the
    // pool.
    if (gameObject().activeInHierarchy()) StartCoroutine(ReturnWhenDone());
    if (spriteRenderer)
        Tweens::Fade(*spriteRenderer, 0.0f, GameplayConstants::FallingFadeOutDuration)
            .SetDelay(GameplayConstants::FallingFadeOutDelay);
}

void Falling::FlyAway() {
    // Three random points with both coordinates between -2 and 2, then a last one at (0, 8), make
    // the fish wander before it leaves.
    std::vector<Vector2> path;
    for (int i = 0; i < 3; ++i)
        path.push_back({Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)});
    path.push_back({0.0f, 8.0f});
    flying_ = true;
    // From a scale of 1 the fish jumps to 2 and then shrinks to 0.5 over 2 seconds. ReturnWhenDone
    // puts back 1 after 2.5 seconds, when the flight is over.
    transform().SetLocalScale(transform().localScale() * 2.0f);
    Tweens::Scale(transform(), 0.5f, kFishFlightTime);
    Tweens::Path(transform(), std::move(path), kFishFlightTime);
}

void Falling::FixedUpdate() {
    // The fish never sets falling_, so gravity and the bottom check skip it.
    if (!falling_) return;
    if (body)
        body->SetVelocity(body->velocity() +
                          Physics2D::gravity() * (GameplayConstants::FallingGravityMultiplier *
                                                  Time::fixedDeltaTime()));
    Vector2 pos = transform().position();
    // falled_ limits the messages to one per fall. An iron blocker keeps falling but is not
    // reported.
    if (falled_ || pos.y > kBottomY || IsIron()) return;
    MessageCenter::SendMessage("DoShowBobExplore", ParamData(bubble_.get()));
    FallSoundController::AddSound();
    falled_ = true;
    thisPos_ = pos;
    // The callback captures a copy of the position, so it does not read this component's field
    // when the delay ends.
    Vector2 at = thisPos_;
    Invoke("BirthEnergy", kEnergyDelay,
           [at] { MessageCenter::SendMessage("BirthEnergy", ParamData(at)); });
}

Routine Falling::ReturnWhenDone() {
    // The cover goes back before the wait, so it is not held for the whole kReturnDelay. CoverType
    // is cleared with it to keep the field and the child in step.
    if (auto* colour = BubbleAs<ColorBubble>(bubble_.get());
        colour && colour->CoverType != CoverType::None) {
        colour->CoverType = CoverType::None;
        if (Transform* cover = transform().GetChild(1))
            if (auto* pooled = cover->gameObject().GetComponent<PooledObject>())
                pooled->ReturnToPool();
    }
    co_await WaitForSeconds{kReturnDelay};
    transform().SetLocalScale(Vector2::one());
    // The pool adds its handle after the copy has woken, so it is looked up at first use.
    PooledObject* pooled = pooled_.get();
    if (!pooled) pooled_ = pooled = GetComponent<PooledObject>();
    if (pooled) pooled->ReturnToPool();
}

bool Falling::IsFish() const {
    const auto* c = BubbleAs<CollectableBubble>(bubble_.get());
    return c && c->Type == CollectableBubbleType::Fish;
}

bool Falling::IsIron() const {
    const auto* b = BubbleAs<BlockerBubble>(bubble_.get());
    return b && b->Type == BlockerBubbleType::IronBubble;
}

}  // namespace qy
