/*
 * Makes tweens for common properties and passes kill and query calls on to the current engine's
 * TweenManager. Most factories give To a getter, a setter, an end value and the object whose
 * destruction ends the tween. Register sets that target and hands ownership to the manager, so
 * callers get only a weak handle. Without a running engine an error is logged and the result is an
 * empty handle, 0 or false.
 */
#include "platform/tween/Tweens.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/TweenManager.hpp"

namespace qy {

namespace {

TweenManager* Manager() {
    if (!Engine::HasCurrent()) {
        Debug::LogError("Tweens: no running engine");
        return nullptr;
    }
    return &Engine::Current().GetSystem<TweenManager>();
}

}  // namespace

Tween Tweens::Register(std::shared_ptr<TweenCore> core, const Object* target) {
    TweenManager* manager = Manager();
    if (!manager) return {};
    if (target) core->SetTarget(target);
    // Made before the move below, which leaves core empty. The handle does not keep the tween
    // alive; the manager does.
    Tween handle{std::weak_ptr<TweenCore>(core)};
    manager->Add(std::move(core));
    return handle;
}

Tween Tweens::Move(Transform& t, Vector2 to, float duration) {
    return To<Vector2>(
        &t.gameObject(), [&t] { return t.position(); }, [&t](Vector2 p) { t.SetPosition(p); }, to,
        duration);
}

Tween Tweens::MoveX(Transform& t, float to, float duration) {
    return To<float>(
        &t.gameObject(), [&t] { return t.position().x; },
        [&t](float x) {
            // Y is read afresh on each step instead of being captured at the start, so a MoveY on
            // the same transform can run at the same time.
            t.SetPosition({x, t.position().y});
        },
        to, duration);
}

Tween Tweens::MoveY(Transform& t, float to, float duration) {
    return To<float>(
        &t.gameObject(), [&t] { return t.position().y; },
        [&t](float y) {
            t.SetPosition({t.position().x, y});
        },
        to, duration);
}

Tween Tweens::LocalMove(Transform& t, Vector2 to, float duration) {
    return To<Vector2>(
        &t.gameObject(), [&t] { return t.localPosition(); },
        [&t](Vector2 p) { t.SetLocalPosition(p); }, to, duration);
}

Tween Tweens::LocalMoveX(Transform& t, float to, float duration) {
    return To<float>(
        &t.gameObject(), [&t] { return t.localPosition().x; },
        [&t](float x) {
            // Keeps the current local y, so this pairs with LocalMoveY even when the two use
            // different eases.
            t.SetLocalPosition({x, t.localPosition().y});
        },
        to, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float to, float duration) {
    return To<float>(
        &t.gameObject(), [&t] { return t.localPosition().y; },
        [&t](float y) {
            t.SetLocalPosition({t.localPosition().x, y});
        },
        to, duration);
}

Tween Tweens::MoveBy(Transform& t, Vector2 delta, float duration) {
    // Passes delta as the end value, then marks it as an offset while the tween has not yet
    // started. With delta (1, 0), a transform at (2, 3) when the delay has passed ends at (3, 3).
    return Move(t, delta, duration).SetRelative();
}

Tween Tweens::LocalMoveBy(Transform& t, Vector2 delta, float duration) {
    return LocalMove(t, delta, duration).SetRelative();
}

Tween Tweens::Path(Transform& t, std::vector<Vector2> points, float duration, PathSpace space) {
    // TweenAllocator places the tween and its shared count in one block that can be reused after
    // the last handle lets go.
    return Register(std::allocate_shared<PathTween>(TweenAllocator<PathTween>{}, t,
                                                    std::move(points), duration, space),
                    &t.gameObject());
}

Tween Tweens::Scale(Transform& t, float to, float duration) {
    // Sets both axes to the same value, so a scale of (1, 3) taken to 2 ends at (2, 2) and loses
    // its proportions.
    return Scale(t, Vector2{to, to}, duration);
}

Tween Tweens::Scale(Transform& t, Vector2 to, float duration) {
    return To<Vector2>(
        &t.gameObject(), [&t] { return t.localScale(); }, [&t](Vector2 s) { t.SetLocalScale(s); },
        to, duration);
}

Tween Tweens::Rotate(Transform& t, float degrees, float duration) {
    // The angle is the value to end on; SetRelative turns it into an amount to turn.
    return To<float>(
        &t.gameObject(), [&t] { return t.rotation(); }, [&t](float r) { t.SetRotation(r); },
        degrees, duration);
}

Tween Tweens::LocalRotate(Transform& t, float degrees, float duration) {
    return To<float>(
        &t.gameObject(), [&t] { return t.localRotation(); },
        [&t](float r) { t.SetLocalRotation(r); }, degrees, duration);
}

Tween Tweens::Fade(SpriteRenderer& sprite, float alpha, float duration) {
    // Tied to the renderer, not its game object, so KillTarget with the game object or transform
    // does not match this tween; pass the sprite instead.
    return To<float>(
        &sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; },
        alpha, duration);
}

Tween Tweens::ColorTo(SpriteRenderer& sprite, Color to, float duration) {
    // Writes alpha along with the other channels. If a Fade runs on the same sprite, whichever was
    // added later writes last in each frame.
    return To<Color>(
        &sprite, [&sprite] { return sprite.color; }, [&sprite](Color c) { sprite.color = c; }, to,
        duration);
}

Sequence Tweens::NewSequence() {
    // The manager plays the sequence from its next pass, and an empty one without a delay finishes
    // on its first step, so add the items before then.
    auto core = std::allocate_shared<SequenceCore>(TweenAllocator<SequenceCore>{});
    Sequence handle{std::weak_ptr<SequenceCore>(core)};
    if (TweenManager* manager = Manager()) {
        manager->Add(std::move(core));
        return handle;
    }
    return {};
}

int Tweens::Kill(std::string_view id, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->Kill(id, complete) : 0;
}

int Tweens::KillTarget(const Object* target, bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillTarget(target, complete) : 0;
}

int Tweens::KillTarget(const Transform& t, bool complete) {
    // Transform tweens are registered under the game object, so that is the pointer to match.
    return KillTarget(&t.gameObject(), complete);
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = Manager();
    return manager ? manager->KillAll(complete) : 0;
}

bool Tweens::IsTweening(std::string_view id) {
    TweenManager* manager = Manager();
    return manager && manager->IsTweening(id);
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* manager = Manager();
    // Paused tweens and those waiting out their delay count too, as does a sequence holding a
    // tween on the target.
    return manager && manager->IsTweeningTarget(target);
}

}  // namespace qy
