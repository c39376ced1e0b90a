/*
 * Carries a bubble from shot to landing, and later from the board into its fall. Shoot switches
 * the collider off and starts the flight; FixedUpdate moves the bubble, bounces it off the view's
 * sides and switches the collider on near the predicted landing point or the top line. Contact
 * then reaches the rules through Stop, a top-row hit through TopLineResolver. Bubbles are reused,
 * so Awake finds the components once, while OnEnable and OnDisable reset what a use changed.
 */
#include "level/bubbles/Bubble.hpp"

#include <cmath>

#include "audio/SoundPlayer.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/Falling.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/TrailRenderer.hpp"
#include "services/MessageCenter.hpp"

namespace qy {
namespace {

// Searches below the children in order, so a renderer on the bubble object itself is not picked.
SpriteRenderer* FirstSpriteInChildren(const GameObject& object) {
    for (Transform* child : object.transform().children())
        if (auto* r = child->gameObject().GetComponentInChildren<SpriteRenderer>(true)) return r;
    return nullptr;
}

}  // namespace

void Bubble::Awake() {
    circleCollider_ = GetComponent<CircleCollider2D>();
    if (!falling_) falling_ = GetComponent<Falling>();
    pictureAnimator();
    spriteRenderer_ = FirstSpriteInChildren(gameObject());
    trail_ = gameObject().GetComponentInChildren<TrailRenderer>(true);
    mainCamera_ = Camera::main();
    // Must follow the renderer lookup. The sprite is remembered here so that OnDisable can put it
    // back after play has changed it.
    if (!KeepsSpriteOnReturn() && spriteRenderer_) originalSprite_ = spriteRenderer_->sprite();
    if (trail_) trail_->emitting = false;
}

Animator* Bubble::pictureAnimator() {
    const auto& children = transform().children();
    if (children.empty()) return nullptr;
    const Transform* first = children.front();
    // A null result is not kept: a picture without an animator is searched again at each call, so
    // one added later is still found.
    if (first != pictureChild_ || !pictureAnimator_) {
        pictureChild_ = first;
        pictureAnimator_ = first->gameObject().GetComponent<Animator>();
    }
    return pictureAnimator_.get();
}

void Bubble::OnEnable() {
    shooting_ = false;
    SetColliderEnabled(true);
    IsBeingDestroyed = false;
    ExplodeOrFall = false;
}

void Bubble::OnDisable() {
    if (KeepsSpriteOnReturn()) return;
    if (spriteRenderer_ && spriteRenderer_->sprite() != originalSprite_)
        spriteRenderer_->SetSprite(originalSprite_);
    CancelInvoke("DoFall");
}

void Bubble::Shoot(Vector2 dir, bool nearWall, Vector2 overPos) {
    StartTrail(true);
    distans_ = nearWall ? kArmDistanceNearWall : kArmDistance;
    disX_ = nearWall ? kArmSidewaysNearWall : kArmSideways;
    gamescreen_ = GameObject::Find("GameScreen");
    if (GameObject* topLine = GameObject::Find("TopLine(Clone)"))
        TopLineY = topLine->transform().position().y;
    OverPos = overPos;
    // Off until FixedUpdate arms it, otherwise the first bubble brushed on the way would end the
    // flight.
    SetColliderEnabled(false);
    shooting_ = true;
    shootDir_ = dir.normalized();
    MessageCenter::SendMessage("ChangeCanUseBooster", ParamData(false));
}

void Bubble::FixedUpdate() {
    if (!shooting_) return;
    // The direction has length 1, so Speed alone sets the pace: at 14 units a second, a fixed step
    // of 0.02 s moves the bubble 0.28 units.
    Vector2 pos = transform().position() + shootDir_ * (Speed * Time::fixedDeltaTime());
    transform().SetPosition(pos);

    if (Camera* cam = mainCamera_.get() ? mainCamera_.get() : Camera::main()) {
        Rect view = cam->ViewRect();
        float half = spriteRenderer_ ? spriteRenderer_->bounds().width * 0.5f : 0.0f;
        // The step that crosses an edge is folded back inside, so the flight turns exactly
        // where its picture meets the edge (where the aim line bounces) and not up to a step
        // later: over two or three bounces those late turns would add up and the shot would
        // miss the end point it arms at.
        float left = view.x + half;
        float right = view.xMax() - half;
        if (pos.x <= left || pos.x >= right) {
            // With left at 1.0, a step ending at 0.9 is put at 1.1, as far inside as it had gone
            // outside.
            if (shootDir_.x < 0.0f && pos.x < left) pos.x = 2.0f * left - pos.x;
            if (shootDir_.x > 0.0f && pos.x > right) pos.x = 2.0f * right - pos.x;
            transform().SetPosition(pos);
            ReverseDirection();
        }
    }

    // Both limits must hold. An offset of (0.3, 0.2) is about 0.36 away: that arms a normal shot
    // (0.38 and 0.4), but near a wall 0.3 exceeds the sideways limit of 0.25. Once armed, the
    // collider stays on even if the shot moves out of range again.
    if ((pos - OverPos).magnitude() <= distans_ && std::fabs(pos.x - OverPos.x) <= disX_) {
        SetColliderEnabled(true);
        StartTrail(false);
    }

    // Also true above the line, where the difference is negative, so a fast step cannot jump over
    // the check.
    if (TopLineY - pos.y <= kTopLineReach) {
        SetColliderEnabled(true);
        // The flight is still on at this point. The rules have to end it with ForceStop, or the
        // next fixed step would report the same hit again.
        if (ShotResolver* rules = TopLineResolver()) rules->HandleTopRowMatches(*this);
        StartTrail(false);
    }
}

void Bubble::OnTriggerEnter2D(Collider2D& other) {
    // The roles swap here: the board bubble's callback stops the shot and passes itself as the
    // bubble touched.
    if (auto* bubble = other.gameObject().GetComponent<Bubble>()) bubble->Stop(*this);
}

void Bubble::Stop(Bubble& touchedBubble) {
    if (!shooting_) return;
    // Cleared before the rules run, so a second contact in the same step returns early and the
    // shot is resolved once.
    shooting_ = false;
    if (ShotResolver* rules = GameLogic.get()) rules->HandleMatches(*this, touchedBubble);
    MessageCenter::SendMessage("ChangeCanUseBooster", ParamData(true));
}

void Bubble::ForceStop() {
    shooting_ = false;
    MessageCenter::SendMessage("ChangeCanUseBooster", ParamData(true));
}

void Bubble::ReverseDirection() {
    SoundPlayer::PlaySoundFx("return");
    shootDir_.x = -shootDir_.x;
}

void Bubble::Explode() {
    SetColliderEnabled(false);
}

void Bubble::SetColliderEnabled(bool enabled) {
    if (circleCollider_) circleCollider_->SetEnabled(enabled);
}

void Bubble::ShowExplosionFx(FxPool&) {}

void Bubble::PlaceFx(ObjectPool* pool) {
    if (!pool) return;
    GameObject* fx = pool->GetObject();
    if (!fx) return;
    fx->transform().SetPosition(transform().position());
    // Pooled bursts are reused, so they are started here rather than when first made.
    fx->ForEachComponentInChildren<ParticleSystem>([](ParticleSystem& p) { p.Play(); });
}

void Bubble::ReadyDofall() {
    // The name is the key OnDisable cancels by, so the two strings must stay the same.
    Invoke("DoFall", kFallCheckDelay, [this] { DoFall(); });
}

void Bubble::DoFall() {
    if (Row == 0) return;
    ShotResolver* rules = GameLogic.get();
    Level* level = rules ? rules->GetLevel() : nullptr;
    if (!level) return;
    // One unmarked neighbour is enough to hold the bubble; with no neighbours the loop passes and
    // it drops.
    for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, *this))
        if (!neighbour->ExplodeOrFall) return;
    ExplodeOrFall = true;
    // Row and Column outlive the bubble's stay on the board, so the cell is emptied only while it
    // still holds this bubble; another may have taken it since.
    if (level->GetTile(Row, Column) == this)
        level->Tiles[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Column)] = nullptr;
    if (Falling* fall = falling()) fall->Fall();
}

void Bubble::StartTrail(bool on) {
    if (!trail_) return;
    // Drops the points of an earlier flight, which would otherwise join up with the new one.
    if (on) trail_->Clear();
    trail_->emitting = on;
}

ShotResolver* Bubble::TopLineResolver() const {
    if (GameObject* screen = gamescreen_.get())
        if (auto* held = screen->GetComponentInChildren<ShotResolver>()) return held;
    return GameLogic.get();
}

}  // namespace qy
