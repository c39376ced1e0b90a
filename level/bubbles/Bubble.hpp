#pragma once

#include <string>

#include "level/ShotResolver.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

namespace qy {

class Animator;
class BlockerBubble;
class Camera;
class CircleCollider2D;
class CollectableBubble;
class ColorBubble;
class Falling;
class FxPool;
class GameObject;
class ObjectPool;
class SpriteRenderer;
class TrailRenderer;
class Transform;

// The base of every bubble on the board or in flight: its cell, its flight after a shot and
// its contact with the board. Bubbles are pooled; everything a use changes is reset when the
// bubble is enabled again.
class Bubble : public Component {
  public:
    static constexpr float kDefaultSpeed = 14.0f;
    // How close to the top line a flying bubble sticks to the top row.
    static constexpr float kTopLineReach = 0.32f;
    // A shot passes through the board until it is this close to the landing point the aim
    // predicted (overall, and sideways). Near a wall bounce the prediction is less sure
    // sideways, so the shot arms earlier but only when well lined up.
    static constexpr float kArmDistance = 0.38f;
    static constexpr float kArmSideways = 0.4f;
    static constexpr float kArmDistanceNearWall = 0.5f;
    static constexpr float kArmSidewaysNearWall = 0.25f;
    static constexpr float kFallCheckDelay = 0.75f;

    Bubble() = default;
    Bubble(int row, int column) : Row(row), Column(column) {}

    // The bubble's cell on the board. Set when it is placed; kept after it leaves the board.
    int Row = 0;
    int Column = 0;
    Ref<ShotResolver> GameLogic;
    float Speed = kDefaultSpeed;
    // Destruction has begun; keeps a bubble from being destroyed twice.
    bool IsBeingDestroyed = false;
    // The landing point the aim predicted for the current shot.
    Vector2 OverPos{};
    float TopLineY = 0.0f;
    // Marked to explode or fall by the rules.
    bool ExplodeOrFall = false;

    // Starts the flight; nearWall is the aim's flag that the landing point lies close to the
    // last wall bounce.
    void Shoot(Vector2 dir, bool nearWall, Vector2 overPos);
    // Ends the flight against a board bubble and hands the shot to the rules. Ignored when
    // this bubble is not flying: both bubbles of a contact call it on each other.
    void Stop(Bubble& touchedBubble);
    // Ends the flight without handing it on (the rules do that for a top-row hit).
    void ForceStop();
    // Mirrors the flight at a side wall.
    void ReverseDirection();
    // The explosion begins: the bubble takes part in no more contacts.
    void Explode();
    void SetColliderEnabled(bool enabled);
    virtual bool CanBeDestroyed() const { return true; }
    // Plays the kind's burst effect at the bubble's position.
    virtual void ShowExplosionFx(FxPool& fxPool);
    // Arms the delayed fall check (DoFall after kFallCheckDelay, cancelled on return).
    void ReadyDofall();
    // Drops the bubble when nothing unmarked holds it: every neighbour is marked to explode
    // or fall (or there is none). A bubble in row 0 hangs from the top and stays.
    void DoFall();

    bool shooting() const { return shooting_; }
    Vector2 shootDir() const { return shootDir_; }
    float distans() const { return distans_; }
    float disX() const { return disX_; }
    CircleCollider2D* circleCollider() const { return circleCollider_; }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }
    const std::string& originalSprite() const { return originalSprite_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // The bubble as the kinds the rules ask about most (null when it is not one): set by
    // those kinds' constructors, so asking costs one load.
    ColorBubble* colourKind() const { return colourKind_; }
    BlockerBubble* blockerKind() const { return blockerKind_; }
    CollectableBubble* collectableKind() const { return collectableKind_; }
    // The object's Falling, found once by whichever of the two wakes last.
    Falling* falling() const { return falling_.get(); }
    // The animator on the bubble's picture (its child 0), or null; looked up again only when
    // child 0 or its animator changes.
    Animator* pictureAnimator();

  protected:
    void SetKind(ColorBubble* colour) { colourKind_ = colour; }
    void SetKind(BlockerBubble* blocker) { blockerKind_ = blocker; }
    void SetKind(CollectableBubble* collectable) { collectableKind_ = collectable; }

    // The sticky blocker's picture changes in play and is not put back on return.
    virtual bool KeepsSpriteOnReturn() const { return false; }
    // Takes an effect object from the pool and puts it at this bubble's position.
    void PlaceFx(ObjectPool* pool);

  private:
    friend class Falling;
    void StartTrail(bool on);
    // Who handles a top-row hit: the rules controller held by the level controller, or this
    // bubble's own when the level controller carries none.
    ShotResolver* TopLineResolver() const;

    ColorBubble* colourKind_ = nullptr;
    BlockerBubble* blockerKind_ = nullptr;
    CollectableBubble* collectableKind_ = nullptr;
    CircleCollider2D* circleCollider_ = nullptr;
    Ref<Falling> falling_;
    const Transform* pictureChild_ = nullptr;
    Ref<Animator> pictureAnimator_;
    SpriteRenderer* spriteRenderer_ = nullptr;
    TrailRenderer* trail_ = nullptr;
    std::string originalSprite_;
    Ref<Camera> mainCamera_;
    Ref<GameObject> gamescreen_;
    Vector2 shootDir_{};
    bool shooting_ = false;
    float distans_ = kArmDistance;
    float disX_ = kArmSideways;
};

// The bubble as one of its kinds, or null: dynamic_cast's answer, kept per concrete kind (the
// rules ask every bubble of a shot what it is, several times over).
template <class T>
T* BubbleAs(Bubble* bubble) {
    return bubble ? detail::ComponentAs<T>(bubble) : nullptr;
}
template <>
inline ColorBubble* BubbleAs<ColorBubble>(Bubble* bubble) {
    return bubble ? bubble->colourKind() : nullptr;
}
template <>
inline BlockerBubble* BubbleAs<BlockerBubble>(Bubble* bubble) {
    return bubble ? bubble->blockerKind() : nullptr;
}
template <>
inline CollectableBubble* BubbleAs<CollectableBubble>(Bubble* bubble) {
    return bubble ? bubble->collectableKind() : nullptr;
}
template <class T>
const T* BubbleAs(const Bubble* bubble) {
    return BubbleAs<T>(const_cast<Bubble*>(bubble));
}

}  // namespace qy
