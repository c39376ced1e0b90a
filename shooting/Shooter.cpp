/*
 * Each frame a touch or the mouse is read as a press, a hold or a release, and a held point
 * becomes a direction from the launcher. Directions inside the angle band are traced by ray casts,
 * segment by segment, and every trace both draws the line and records the shot in hitDetected_,
 * hitPoint_ and shootDir_. The release fires from that recorded state, provided the line is not
 * hidden. The guiding hand, the keyboard path and the landing predictions feed the same tracing
 * code, so they share and overwrite this state. Start must run before input counts, because Update
 * does nothing without the camera found there.
 */
#include "shooting/Shooter.hpp"

#include <cmath>
#include <numbers>

#include "level/board/LevelUtils.hpp"
#include "level/bubbles/Bubble.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputState.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"
#include "rules/GameLogic.hpp"
#include "services/PrefKeys.hpp"
#include "shooting/AimDots.hpp"
#include "shooting/ChangeRayColor.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/ShootingScreen.hpp"

namespace qy {
namespace {

// Degrees per radian: multiply radians by it to get degrees, divide degrees by it to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Angles are compared on a grid of a thousandth of a degree, far finer than any finger can
// aim, so that a direction built from a whole number of degrees is not pushed across the
// edge of the band by rounding in the screen-to-world conversion.
constexpr double kAngleGrid = 1000.0;
// How far out a scripted aim point is placed (world units): far enough that its rounding to
// the screen does not change the angle noticeably.
constexpr float kAimPointReach = 6.0f;

// The collider test comes first because a default or empty hit has no object to ask for its layer.
bool OnLayer(const RaycastHit2D& hit, int layer) {
    return hit.collider && hit.collider->gameObject().layer() == layer;
}

// Returns a reference, so the fallback for a hit without a collider is a static string that
// outlives the call.
const std::string& TagOf(const RaycastHit2D& hit) {
    static const std::string none;
    return hit.collider ? hit.collider->gameObject().tag() : none;
}

// The direction a segment's dots run in. A turn of 0 gives (0, 1) and a turn of 90 gives (-1, 0),
// so positive turns lean left; SegmentTurn is the inverse.
Vector2 UpAxisOf(const Transform& t) {
    float turn = t.rotation() / kDegrees;
    return {-std::sin(turn), std::cos(turn)};
}

}  // namespace

// Uses the arc cosine of the normalised x, so the sign of y is lost: (1, 1) and (1, -1) both give
// 45. Callers that care about up and down must test the height themselves, as OnPressHeld does
// with PivotHeight.
float Shooter::AimAngle(Vector2 direction) {
    double len = std::hypot(static_cast<double>(direction.x), static_cast<double>(direction.y));
    // A zero vector has no direction. Returning 0 avoids the division below and, with the default
    // band, is an angle that AimAlong refuses.
    if (len == 0.0) return 0.0f;
    double cosine = static_cast<double>(direction.x) / len;
    // Rounding can push the cosine a hair past 1 or -1, where acos would return NaN; the clamp
    // prevents that.
    double degrees = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    // For example 25.0004 becomes 25000.4, rounds to 25000 and returns as 25.0, which a MaxAngle
    // of 25 refuses.
    return static_cast<float>(std::round(degrees * kAngleGrid) / kAngleGrid);
}

ShootingScreen* Shooter::screen() const {
    return FindShootingScreen(GameScreen.get());
}

void Shooter::Start() {
    CanInput = true;
    IsHideFades = true;
    CanChangeRayColor = true;
    NearWall = false;
    mainCamera_ = Camera::main();
    // HideBobOrWallPointSoon sends the end marker back to this position after each fade-out, so it
    // must be read before any aim moves the marker.
    if (GameObject* marker = BobOrWallPoint.get()) startpos_ = marker->transform().position();
    if (GameObject* holder = ChangeColorObj.get())
        change_ = holder->GetComponent<qy::ChangeRayColor>();
    PlaceWalls();
    // The level controller may have set the guide up already (Initialize runs first when the
    // controller starts before the shooter); a second panel would outlive the first press.
    if (auto* factory = GameObject::Find("BubbleFactory"); factory && !leadChecked_)
        if (auto* f = factory->GetComponent<BubbleFactory>(); f && f->Level > 0) {
            // Set only when a level number above 0 is known. While it stays false, Initialize
            // still makes the one SetUpLead call.
            leadChecked_ = true;
            SetUpLead(f->Level);
        }
    // The level is not known yet, so the hand stays hidden until SetUpLead decides whether to
    // switch it on.
    if (!leadChecked_ && LeadHand) LeadHand->SetActive(false);
}

// Converts screen x of 0 and of the full pixel width to world x. Both walls take the left wall's
// height, and without a left wall the right one is not moved either.
void Shooter::PlaceWalls() {
    Camera* cam = mainCamera_.get();
    if (!cam || !LeftWall) return;
    float height = LeftWall->transform().position().y;
    Vector2 left = cam->ScreenToWorldPoint({0.0f, 0.0f});
    Vector2 right = cam->ScreenToWorldPoint({static_cast<float>(cam->pixelWidth()), 0.0f});
    LeftWall->transform().SetPosition({left.x, height});
    if (RightWall) RightWall->transform().SetPosition({right.x, height});
}

void Shooter::Initialize(float height) {
    tileHeight_ = height;
    // Until this delayed call has filled the picture and text lists, a press fades only the top
    // strip.
    Invoke("InitFades", kInitFadesDelay, [this] { InitFades(); });
    // The guide depends on the level number, which the factory knows only once the
    // controller has handed it the level; a scene that starts before that asks here.
    if (!leadChecked_) {
        // Set even when no factory is found, so the guide is decided at most once between Start
        // and Initialize.
        leadChecked_ = true;
        if (auto* factory = GameObject::Find("BubbleFactory"))
            if (auto* f = factory->GetComponent<BubbleFactory>()) SetUpLead(f->Level);
    }
}

// Takes the centre of the pivot's screen rectangle and converts it to a world height. Without a
// pivot or a camera the launcher's own height stands in.
float Shooter::PivotHeight() const {
    RectTransform* pivot = PrimaryBubblePivot.get();
    // mainCamera_ is filled in Start, so a call made earlier falls back to the current main
    // camera.
    Camera* cam = mainCamera_.get() ? mainCamera_.get() : Camera::main();
    if (!pivot || !cam) return transform().position().y;
    Rect r = pivot->screenRect();
    return cam->ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f}).y;
}

// ---------------------------------------------------------------- per-frame input

void Shooter::Update() {
    Camera* cam = mainCamera_.get();
    if (!cam) return;
    bool began = false;
    bool ended = false;
    Vector2 point;
    // Touch wins over the mouse, and only the first finger is read; further fingers do not affect
    // the aim.
    if (Input::touchCount() > 0) {
        Touch touch = Input::GetTouch(0);
        point = touch.position;
        began = touch.phase == TouchPhase::Began;
        // A cancelled touch takes the same path as a lifted finger, so the goal panel comes back
        // and the press does not stay held.
        ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    } else {
        point = Input::mousePosition();
        began = Input::GetMouseButtonDown();
        ended = Input::GetMouseButtonUp();
    }

    // Set by OnPressHeld when a held press may not aim now; the hand then leaves the line alone
    // for this frame.
    bool skipLead = false;
    if (began) {
        OnPressBegan(point);
        // A click quicker than a frame went down and up at once: a tap, whose gesture ends
        // here, or the press would stay held with the button up.
        if (ended) {
            HandleTouchUp();
            isMouseDown_ = false;
        }
    } else if (ended) {
        // Runs even if the press began below the pivot and never aimed. The line is hidden in that
        // case, so HandleTouchUp fades the panel in and stops before the shot.
        HandleTouchUp();
        isMouseDown_ = false;
    } else if (isMouseDown_) {
        OnPressHeld(point, skipLead);
    }
    if (!skipLead) FollowLeadHand();
}

// Called only from Update, which has already checked the camera. A press below the pivot does not
// start an aim, but a press anywhere ends the guide.
void Shooter::OnPressBegan(Vector2 screenPoint) {
    if (mainCamera_->ScreenToWorldPoint(screenPoint).y >= PivotHeight()) {
        isMouseDown_ = true;
        HandleTouchDown();
    }
    if (IsLvLead) EndLead();
}

// Without a level screen the answer is no, so nothing can be aimed before the controller can be
// found.
bool Shooter::CanAimNow() const {
    ShootingScreen* s = screen();
    return isInputEnabled && s && s->CanPlayerShoot();
}

void Shooter::OnPressHeld(Vector2 screenPoint, bool& skipLead) {
    if (mainCamera_->ScreenToWorldPoint(screenPoint).y < PivotHeight()) {
        // Dragging below the pivot drops the aim for good: dragging back up does not resume it,
        // since Update ignores a hold once this is false. The release then finds the line hidden
        // and shoots nothing, which lets the player call off a shot.
        isMouseDown_ = false;
        HideShootRaySoon();
    } else if (CanAimNow()) {
        HandleTouchMove(screenPoint);
    } else {
        skipLead = true;
    }
}

// ---------------------------------------------------------------- the aim

void Shooter::HandleTouchDown() {
    landingMarkerOn_ =
        PlayerPrefs::GetInt(PrefKeys::LandingMarker.Name, PrefKeys::LandingMarker.Default) != 0;
    isUserPressing_ = true;
    // Must be set before the next call, which reads it to choose between fading out and fading in.
    IsHideFades = true;
    HideOrShowFades();
}

// Shared by the player's drag and the guiding hand. Only the direction from the launcher matters,
// not how far away the point is.
void Shooter::HandleTouchMove(Vector2 screenPoint) {
    Camera* cam = mainCamera_.get();
    if (!cam) return;
    Vector2 world = cam->ScreenToWorldPoint(screenPoint);
    AimAlong(world - transform().position());
}

bool Shooter::AimAlong(Vector2 direction) {
    // The qy:: is needed because the member PlayerBubbles hides the class of the same name inside
    // this class.
    qy::PlayerBubbles* queue = PlayerBubbles.get();
    // While a shot is under way or the queue is swapping bubbles the line is hidden too, so a
    // release in that time cannot shoot.
    if (!CanInput || (queue && queue->ISChangingBubble)) {
        HideShootRaySoon();
        return false;
    }
    // The hand aims without a press, so the guide counts as one here. Other callers need
    // HandleTouchDown first, or the aim is refused.
    if (!isUserPressing_ && !IsLvLead) return false;
    Vector2 d = direction.normalized();
    float angle = AimAngle(d);
    // MaxAngle is the margin kept from the horizontal on both sides. With 25, angles strictly
    // between 25 and 155 pass: 25.1 is accepted, while 25 and 155 are refused.
    if (angle <= MaxAngle || angle >= 180.0f - MaxAngle) {
        HideShootRaySoon();
        return false;
    }
    if (dotsHidden_) ShowShootRay();
    // The flag is cleared so that this trace can be judged alone, then merged with its old value.
    // A frame whose trace records nothing keeps the last valid hitPoint_ and shootDir_ ready for
    // the release, while the return value reports this call only.
    bool before = hitDetected_;
    hitDetected_ = false;
    TraceAim(d);
    bool aimed = hitDetected_;
    hitDetected_ = hitDetected_ || before;
    if (aimed && landingMarkerShown()) UpdateLandingMarker();
    return aimed;
}

// Relies on the hits coming in order along the ray: the first is taken as what sits at the
// launcher, the second as the end of the first segment. State for the shot is written only once
// that second hit proves usable, so an early return leaves the previous aim intact.
void Shooter::TraceAim(Vector2 d) {
    Vector2 origin = transform().position();
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(origin, d);
    if (hits.empty()) return;
    static const int kBubble = LayerMask::NameToLayer("Bubble");
    static const int kWall = LayerMask::NameToLayer("Wall");
    static const int kReturn = LayerMask::NameToLayer("Return");

    // The colour is set once per showing of the line: ChangeRayColor clears the flag and
    // HideShootRaySoon sets it again.
    if (OnLayer(hits[0], kBubble) && CanChangeRayColor)
        ChangeRayColor(hits[0].collider->gameObject().name());
    // With nothing beyond the launcher the line has no end. Hiding it also sets dotsHidden_, which
    // blocks the shot on release.
    if (hits.size() < 2 || !hits[1].collider) {
        HideShootRaySoon();
        return;
    }
    const RaycastHit2D& next = hits[1];
    bool stops = OnLayer(next, kWall) || OnLayer(next, kBubble);
    // Any other layer ends the trace without touching the line, so the last drawn aim stays on
    // screen.
    if (!stops && !OnLayer(next, kReturn)) return;

    hitDetected_ = true;
    hitPoint_ = hits[0].point;
    shootDir_ = d;
    ShowBobOrWallPoint();
    // Direction and length are measured from the segment's own position, which need not equal the
    // launcher's.
    if (GameObject* ray = ShootRay.get())
        PointSegment(ray, next.point - ray->transform().position(),
                     Vector2::Distance(ray->transform().position(), next.point));

    if (stops) {
        SetBobWallPoint(next.point);
        HideReturnRaySoon1();
        // A second bounce drawn on an earlier frame would otherwise stay on screen and, worse,
        // be taken for the last bounce when the release decides on a near-wall shot.
        HideReturnRaySoon2();
        HideReturnRaySoon3();
        return;
    }
    TraceFirstBounce(next);
}

// Draws the segment after the first strip. The end marker is hidden first and shown again only
// when an end is found, so a ray that meets nothing leaves no marker behind.
void Shooter::TraceFirstBounce(const RaycastHit2D& bounce) {
    GameObject* ray1 = ReturnRay1.get();
    GameObject* shootRay = ShootRay.get();
    if (!ray1 || !shootRay) return;
    static const int kBubble = LayerMask::NameToLayer("Bubble");
    static const int kWall = LayerMask::NameToLayer("Wall");

    HideBobOrWallPointSoon();
    ray1->transform().SetPosition(bounce.point);
    if (GameObject* p1 = ReturnRayPoint1.get()) p1->transform().SetPosition(bounce.point);
    // Mirrored off a vertical wall: the up axis goes from (dx, dy) to (-dx, dy), which for a
    // turn about the screen normal is the opposite turn.
    ray1->transform().SetLocalRotation(-shootRay->transform().localRotation());

    // The new ray starts on the strip it bounced off and may report that strip as its first hit. A
    // first hit with the same tag is therefore skipped: from "LeftReturn" with "LeftReturn" at
    // index 0, index 1 is used.
    const std::string& leftStrip = TagOf(bounce);
    // Worked through: an aim at 60 degrees is a segment turn of -30, mirrored to +30, whose up
    // axis is (-0.5, 0.87), a path at 120 degrees. This holds while the segments' parents are not
    // turned.
    Vector2 out = UpAxisOf(ray1->transform());
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(ray1->transform().position(), out);
    std::size_t pick = !hits.empty() && TagOf(hits[0]) == leftStrip ? 1 : 0;
    if (pick >= hits.size()) {
        ShowReturnRay1();
        return;
    }
    const RaycastHit2D& h = hits[pick];
    Vector2 p = h.point;
    bool stops = OnLayer(h, kBubble) || OnLayer(h, kWall);
    PointSegment(ray1, out, Vector2::Distance(ray1->transform().position(), p));
    if (stops) {
        SetBobWallPoint(p);
        ShowBobOrWallPoint();
        HideReturnRaySoon2();
        HideReturnRaySoon3();
    } else {
        TraceSecondBounce(h);
    }
    ShowReturnRay1();
}

void Shooter::TraceSecondBounce(const RaycastHit2D& bounce) {
    GameObject* ray2 = ReturnRay2.get();
    GameObject* shootRay = ShootRay.get();
    if (!ray2 || !shootRay) return;
    static const int kReturn = LayerMask::NameToLayer("Return");

    // After two bounces the path runs along the aim again.
    Vector2 p = bounce.point;
    ray2->transform().SetLocalRotation(shootRay->transform().localRotation());
    ray2->transform().SetPosition(p);
    if (GameObject* p2 = ReturnRayPoint2.get()) p2->transform().SetPosition(p);
    Vector2 along = UpAxisOf(ray2->transform());
    std::vector<RaycastHit2D> last = Physics2D::RaycastAll(p, along);
    // Any strip not tagged "RightReturn" is treated as the left one; as after the first bounce, a
    // first hit on the strip just left is skipped.
    const char* skip = TagOf(bounce) == "RightReturn" ? "RightReturn" : "LeftReturn";
    std::size_t end = !last.empty() && TagOf(last[0]) == skip ? 1 : 0;
    bool third = false;
    if (end < last.size()) {
        const RaycastHit2D& next = last[end];
        PointSegment(ray2, along, Vector2::Distance(p, next.point));
        // Without super aim the line stops at the third strip; with it the path goes on.
        third = isSuperAimEnabled && OnLayer(next, kReturn);
        if (third)
            TraceThirdBounce(next);
        else
            SetBobWallPoint(next.point);
    }
    // The third segment may still be visible from an earlier frame, and IsNearWall would then take
    // its marker for the last bounce.
    if (!third) HideReturnRaySoon3();
    ShowBobOrWallPoint();
    ShowReturnRay2();
}

void Shooter::TraceThirdBounce(const RaycastHit2D& bounce) {
    GameObject* ray3 = ReturnRay3.get();
    GameObject* shootRay = ShootRay.get();
    // Without the objects to draw it, the line ends on the strip itself, so the end marker still
    // gets a valid place.
    if (!ray3 || !shootRay) {
        SetBobWallPoint(bounce.point);
        return;
    }
    Vector2 p = bounce.point;
    // Mirrored once more: the same turn as the first bounce segment.
    ray3->transform().SetLocalRotation(-shootRay->transform().localRotation());
    ray3->transform().SetPosition(p);
    if (GameObject* p3 = ReturnRayPoint3.get()) p3->transform().SetPosition(p);
    Vector2 out = UpAxisOf(ray3->transform());
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(p, out);
    std::size_t pick = !hits.empty() && TagOf(hits[0]) == TagOf(bounce) ? 1 : 0;
    // If the ray meets nothing, the end stays at the bounce: the segment gets length 0 and the
    // marker sits on the strip.
    Vector2 end = p;
    if (pick < hits.size()) end = hits[pick].point;
    PointSegment(ray3, out, Vector2::Distance(p, end));
    SetBobWallPoint(end);
    ShowReturnRay3();
}

// The quarter turn is taken off because a segment at rest points up, not right: (0, 1) gives 0 and
// (1, 0) gives -90.
float Shooter::SegmentTurn(Vector2 dir) {
    return std::atan2(dir.y, dir.x) * kDegrees - 90.0f;
}

void Shooter::PointSegment(GameObject* segment, Vector2 dir, float length) {
    // A zero direction has no angle, so the segment keeps its present turn and only its length
    // changes.
    if (dir.sqrMagnitude() > 0.0f) segment->transform().SetRotation(SegmentTurn(dir));
    if (Transform* child = segment->transform().GetChild(0))
        if (auto* dots = child->gameObject().GetComponent<AimDots>()) dots->SetLength(length);
}

// Ends the press and shoots if an aim stands. The order matters: IsNearWall and the end position
// read the markers, so both must come before HideShootRaySoon clears them.
void Shooter::HandleTouchUp() {
    isUserPressing_ = false;
    IsHideFades = false;
    HideOrShowFades();
    if (dotsHidden_) return;
    if (hitDetected_) {
        // Cleared before the shot, so one aim gives at most one bubble.
        hitDetected_ = false;
        IsNearWall();
        Vector2 over = BobOrWallPoint ? BobOrWallPoint->transform().position() : Vector2{};
        if (qy::PlayerBubbles* queue = PlayerBubbles.get())
            queue->ShootBubble(shootDir_, hitPoint_, NearWall, over);
        NearWall = false;
    }
    HideShootRaySoon();
}

void Shooter::ChangeRayColor(std::string_view bobname) {
    CanChangeRayColor = false;
    if (qy::ChangeRayColor* c = change_.get()) c->ChangeColor(bobname);
}

void Shooter::SetBobWallPoint(Vector2 point) {
    if (GameObject* marker = BobOrWallPoint.get()) marker->transform().SetPosition(point);
}

// Compares the line's end with the last visible bounce and stores the answer in NearWall. A bounce
// at (2.5, 3.0) and an end at (2.3, 3.2) differ by 0.2 both ways, within 0.3 and 0.28, so it
// counts; a straight shot with no bounce does not.
void Shooter::IsNearWall() {
    GameObject* reference = nullptr;
    // The alpha of the bounce markers is the record of how many bounces were drawn, so they are
    // tried from the third down to the first. Code that hides a segment must also hide its marker.
    if (SpriteRenderer* s3 = SpriteOf(ReturnRayPoint3.get()); s3 && s3->color.a > 0.0f)
        reference = ReturnRayPoint3.get();
    else if (SpriteRenderer* s2 = SpriteOf(ReturnRayPoint2.get()); s2 && s2->color.a > 0.0f)
        reference = ReturnRayPoint2.get();
    else if (SpriteRenderer* s1 = SpriteOf(ReturnRayPoint1.get()); s1 && s1->color.a > 0.0f)
        reference = ReturnRayPoint1.get();
    if (!reference || !BobOrWallPoint) {
        NearWall = false;
        return;
    }
    Vector2 end = BobOrWallPoint->transform().position();
    Vector2 ref = reference->transform().position();
    NearWall = (end.y - ref.y < kNearWallRise) && (std::fabs(end.x - ref.x) < kNearWallSideways);
}

// ---------------------------------------------------------------- showing and hiding

SpriteRenderer* Shooter::SpriteOf(GameObject* object) {
    if (!object) return nullptr;
    if (auto* own = object->GetComponent<SpriteRenderer>()) return own;
    return SegmentSprite(object);
}

SpriteRenderer* Shooter::SegmentSprite(GameObject* segment) {
    if (!segment) return nullptr;
    Transform* child = segment->transform().GetChild(0);
    return child ? child->gameObject().GetComponent<SpriteRenderer>() : nullptr;
}

void Shooter::FadeIn(SpriteRenderer* sprite) {
    if (!sprite) return;
    // Comes before the opacity test so that a fade-out begun earlier in the same trace is stopped
    // even while the sprite is still opaque; TraceFirstBounce depends on this for the end marker.
    Tweens::KillTarget(sprite);
    // Already opaque: a fade would change nothing, and dragging runs this every frame.
    if (sprite->color.a >= 1.0f) return;
    Tweens::Fade(*sprite, 1.0f, kLineFade);
}

void Shooter::HideAtOnce(SpriteRenderer* sprite) {
    if (!sprite) return;
    // A fade still running would raise the alpha again after it is set to 0.
    Tweens::KillTarget(sprite);
    sprite->color.a = 0.0f;
}

void Shooter::ShowShootRay() {
    dotsHidden_ = false;
    FadeIn(SegmentSprite(ShootRay.get()));
}

// Besides hiding everything, this sets the flag that stops HandleTouchUp from shooting. It does
// not clear hitDetected_; callers that must forget the aim do so themselves, as EndLead and
// EndPredictions do.
void Shooter::HideShootRaySoon() {
    dotsHidden_ = true;
    CanChangeRayColor = true;
    HideReturnRaySoon1();
    HideReturnRaySoon2();
    HideReturnRaySoon3();
    HideAtOnce(SegmentSprite(ShootRay.get()));
    HideBobOrWallPointSoon();
    HideLandingMarker();
}

// The bounce marker follows only once the segment is opaque: at once if it already is, otherwise
// when the fade completes. ShowReturnRay2 and ShowReturnRay3 work the same way.
void Shooter::ShowReturnRay1() {
    SpriteRenderer* sprite = SegmentSprite(ReturnRay1.get());
    if (!sprite) return;
    Tweens::KillTarget(sprite);
    if (sprite->color.a >= 1.0f) {
        ShowReturnRayPoint1();
        return;
    }
    Tweens::Fade(*sprite, 1.0f, kLineFade).OnComplete([this] { ShowReturnRayPoint1(); });
}

void Shooter::ShowReturnRay2() {
    SpriteRenderer* sprite = SegmentSprite(ReturnRay2.get());
    if (!sprite) return;
    Tweens::KillTarget(sprite);
    if (sprite->color.a >= 1.0f) {
        ShowReturnRayPoint2();
        return;
    }
    Tweens::Fade(*sprite, 1.0f, kLineFade).OnComplete([this] { ShowReturnRayPoint2(); });
}

void Shooter::ShowReturnRay3() {
    SpriteRenderer* sprite = SegmentSprite(ReturnRay3.get());
    if (!sprite) return;
    Tweens::KillTarget(sprite);
    Ref<GameObject> point = ReturnRayPoint3;
    if (sprite->color.a >= 1.0f) {
        FadeIn(SpriteOf(point.get()));
        return;
    }
    Tweens::Fade(*sprite, 1.0f, kLineFade).OnComplete([this, point] {
        FadeIn(SpriteOf(point.get()));
    });
}

void Shooter::ShowReturnRayPoint1() {
    FadeIn(SpriteOf(ReturnRayPoint1.get()));
}

void Shooter::ShowReturnRayPoint2() {
    FadeIn(SpriteOf(ReturnRayPoint2.get()));
}

void Shooter::HideReturnRaySoon1() {
    HideAtOnce(SegmentSprite(ReturnRay1.get()));
    HideAtOnce(SpriteOf(ReturnRayPoint1.get()));
}

void Shooter::HideReturnRaySoon2() {
    HideAtOnce(SegmentSprite(ReturnRay2.get()));
    HideAtOnce(SpriteOf(ReturnRayPoint2.get()));
}

void Shooter::HideReturnRaySoon3() {
    HideAtOnce(SegmentSprite(ReturnRay3.get()));
    HideAtOnce(SpriteOf(ReturnRayPoint3.get()));
}

void Shooter::ShowBobOrWallPoint() {
    FadeIn(SpriteOf(BobOrWallPoint.get()));
}

void Shooter::HideBobOrWallPointSoon() {
    SpriteRenderer* sprite = SpriteOf(BobOrWallPoint.get());
    if (!sprite) return;
    Tweens::KillTarget(sprite);
    // The callback holds the reference and the rest position, not this component, and looks the
    // marker up again when the fade ends. Moving it only then keeps the jump out of sight.
    Ref<GameObject> marker = BobOrWallPoint;
    Vector2 rest = startpos_;
    Tweens::Fade(*sprite, 0.0f, kLineFade).OnComplete([marker, rest] {
        if (GameObject* m = marker.get()) m->transform().SetPosition(rest);
    });
}

// ---------------------------------------------------------------- goal panel

void Shooter::InitFades() {
    GameObject* goals = Goals.get();
    if (!goals) return;
    for (Transform* child : goals->transform().children()) {
        for (Image* image : child->gameObject().GetComponentsInChildren<Image>(true))
            images_.emplace_back(image);
        if (Text* text = child->gameObject().GetComponentInChildren<Text>(true))
            texts_.emplace_back(text);
    }
}

void Shooter::HideOrShowFades() {
    bool show = !IsHideFades;
    float duration = show ? kGoalsShow : kGoalsHide;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        Image* image = images_[i].get();
        if (!image) continue;
        Tweens::KillTarget(image);
        // The first picture collected returns to 0.625 rather than full opacity, so it stays
        // partly transparent; the others return to 1.
        float alpha = !show ? 0.0f : (i == 0 ? 0.625f : 1.0f);
        UiTweens::Fade(*image, alpha, duration);
    }
    for (const auto& ref : texts_) {
        Text* text = ref.get();
        if (!text) continue;
        Tweens::KillTarget(text);
        UiTweens::Fade(*text, show ? 1.0f : 0.0f, duration);
    }
    if (GameObject* strip = TopStrip.get())
        if (auto* group = strip->GetComponent<CanvasGroup>()) {
            Tweens::KillTarget(group);
            UiTweens::Fade(*group, show ? 1.0f : 0.0f, duration);
        }
}

// ---------------------------------------------------------------- guiding hand

void Shooter::SetUpLead(int levelNumber) {
    IsLvLead = levelNumber == 1 || levelNumber == 2;
    if (GameObject* hand = LeadHand.get()) hand->SetActive(IsLvLead);
    if (!IsLvLead) return;
    if (auto source = Resources::LoadTemplate("Popups/LeadPopup")) {
        GameObject* panel = Instantiate(source, CanvasTr ? &CanvasTr->transform() : nullptr);
        if (panel) {
            panel->transform().SetLocalPosition({0.0f, 0.0f});
            LeadPopup = panel;
            if (Transform* second = panel->transform().GetChild(1))
                if (auto* text = second->gameObject().GetComponent<Text>())
                    text->SetText(levelNumber == 1 ? "Drag to aim,\nRelease to shoot!"
                                                   : "Bounce off walls\nto drop bubbles!");
        }
    }
    GameObject* hand = LeadHand.get();
    if (!hand) return;
    Transform& t = hand->transform();
    Sequence cycle = Tweens::NewSequence();
    // The aim line follows the hand, so its path is the lesson: level 1 sweeps sideways between
    // 300 and -300, level 2 moves up and down between 100 and -200.
    if (levelNumber == 1)
        cycle.Append(Tweens::LocalMoveX(t, 300.0f, 3.0f))
            .Append(Tweens::LocalMoveX(t, -300.0f, 3.0f));
    else
        cycle.Append(Tweens::LocalMoveY(t, 100.0f, 2.5f))
            .Append(Tweens::LocalMoveY(t, -200.0f, 2.5f));
    cycle.SetLoops(-1);
    cycle.SetTarget(hand);
}

void Shooter::EndLead() {
    IsLvLead = false;
    if (GameObject* hand = LeadHand.get()) {
        Tweens::KillTarget(hand->transform());
        hand->SetActive(false);
    }
    if (GameObject* panel = LeadPopup.get()) GameObject::Destroy(panel);
    LeadPopup = nullptr;
    // The line so far followed the hand. Were it kept, the release of this press would shoot
    // along the hand's aim, even for a tap on the board or below the launcher, which never
    // aims. Only an aim the player makes from now on may be shot.
    hitDetected_ = false;
    HideShootRaySoon();
}

// Runs the hand's screen position through the same path as a finger, so the guide draws a real
// line with real bounces. It pauses while the screen's input is locked.
void Shooter::FollowLeadHand() {
    if (!IsLvLead) return;
    ShootingScreen* s = screen();
    GameObject* hand = LeadHand.get();
    if (!s || s->IsInputLocked() || !hand) return;
    Vector2 point;
    if (auto* rect = hand->GetComponent<RectTransform>()) {
        Rect r = rect->screenRect();
        point = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    } else if (Camera* cam = mainCamera_.get()) {
        point = cam->WorldToScreenPoint(hand->transform().position());
    }
    HandleTouchMove(point);
}

// ---------------------------------------------------------------- landing

std::optional<LandingPrediction::Cell> Shooter::PredictLanding() {
    qy::PlayerBubbles* queue = PlayerBubbles.get();
    qy::GameLogic* rules = queue ? queue->GameLogic.get() : nullptr;
    Camera* cam = mainCamera_.get();
    if (!rules || !rules->level || !cam || !BobOrWallPoint) return std::nullopt;
    // IsNearWall answers through the field, so the old value is put back to keep a prediction from
    // changing it.
    bool keep = NearWall;
    IsNearWall();
    LandingPrediction::Flight flight;
    flight.nearWall = NearWall;
    NearWall = keep;
    flight.start = {transform().position().x, hitPoint_.y};
    flight.direction = shootDir_;
    flight.overPos = BobOrWallPoint->transform().position();
    if (GameObject* line = GameObject::Find("TopLine(Clone)"))
        flight.topLineY = line->transform().position().y;
    else
        flight.topLineY = cam->ViewRect().yMax() + 100.0f;
    flight.view = cam->ViewRect();
    if (Bubble* shot = queue->currentBubble.get()) {
        // The waiting bubble, when there is one, gives the real start, speed and size; otherwise
        // the launcher's x and the flight's defaults are used.
        flight.start.x = shot->transform().position().x;
        flight.speed = shot->Speed;
        if (SpriteRenderer* sprite = shot->spriteRenderer())
            flight.halfWidth = sprite->bounds().width * 0.5f;
        if (auto* collider = shot->circleCollider()) flight.radius = collider->radius();
    }
    // Gives the reference something to bind to when there are no rows, since front() on an empty
    // container is undefined.
    static const std::vector<Vector2> kNoRow;
    const auto& top = rules->tilePositions.empty() ? kNoRow : rules->tilePositions.front();
    return LandingPrediction::Predict(*rules->level, rules->layout, top, flight);
}

void Shooter::UpdateLandingMarker() {
    GameObject* marker = LandingMarker.get();
    if (!marker) return;
    std::optional<LandingPrediction::Cell> cell = PredictLanding();
    SpriteRenderer* sprite = SpriteOf(marker);
    if (!cell || !sprite) {
        HideLandingMarker();
        return;
    }
    marker->transform().SetPosition(cell->Position);
    if (qy::PlayerBubbles* queue = PlayerBubbles.get())
        if (Bubble* shot = queue->currentBubble.get())
            if (SpriteRenderer* picture = shot->spriteRenderer()) {
                // Dragging runs this every frame, so the picture is copied only when the waiting
                // bubble's sprite differs.
                if (sprite->sprite() != picture->sprite()) sprite->SetSprite(picture->sprite());
            }
    sprite->color.a = kLandingMarkerAlpha;
}

void Shooter::HideLandingMarker() {
    if (SpriteRenderer* sprite = SpriteOf(LandingMarker.get())) sprite->color.a = 0.0f;
}

// ---------------------------------------------------------------- scripted aiming

std::optional<Vector2> Shooter::ScreenPointForCell(int row, int column) {
    qy::PlayerBubbles* queue = PlayerBubbles.get();
    qy::GameLogic* rules = queue ? queue->GameLogic.get() : nullptr;
    if (!rules) return std::nullopt;
    Vector2 cellAt = LevelUtils::CalculatePosition(rules->layout, row, column);
    float straight = AimAngle(cellAt - transform().position());
    std::optional<float> best;
    constexpr float kStep = 0.1f;
    for (float a = MaxAngle + kStep; a < 180.0f - MaxAngle; a += kStep) {
        std::optional<LandingPrediction::Cell> cell = PredictLandingAtAngle(a);
        if (cell && cell->Row == row && cell->Column == column &&
            (!best || std::fabs(a - straight) < std::fabs(*best - straight)))
            best = a;
    }
    // Needed on both outcomes: the search has overwritten the aim and left a line drawn.
    EndPredictions();
    if (!best) return std::nullopt;
    return ScreenPointForAngle(*best);
}

// Calls TraceAim directly, so no press is needed and CanInput is not asked; the band is therefore
// tested again here with the same limits as AimAlong.
std::optional<LandingPrediction::Cell> Shooter::PredictLandingAtAngle(float degrees) {
    if (degrees <= MaxAngle || degrees >= 180.0f - MaxAngle) return std::nullopt;
    float turn = degrees / kDegrees;
    hitDetected_ = false;
    TraceAim({std::cos(turn), std::sin(turn)});
    if (!hitDetected_) return std::nullopt;
    return PredictLanding();
}

// Forgets the last tried direction as well as hiding its line, so that a later release cannot
// shoot along it.
void Shooter::EndPredictions() {
    hitDetected_ = false;
    HideShootRaySoon();
}

// At 60 degrees the point lies (3, 5.2) from the launcher, 6 units out, before conversion to the
// screen. The angle is not checked against the band, so AimAlong may still refuse it.
Vector2 Shooter::ScreenPointForAngle(float degrees) const {
    float turn = degrees / kDegrees;
    Vector2 world =
        transform().position() + Vector2{std::cos(turn), std::sin(turn)} * kAimPointReach;
    Camera* cam = mainCamera_.get() ? mainCamera_.get() : Camera::main();
    return cam ? cam->WorldToScreenPoint(world) : Vector2{};
}

// Keeps only the direction to the target and moves the point to the fixed reach, so a very near
// target does not lose angle to rounding. Bounces and the band are not considered.
Vector2 Shooter::ScreenPointToward(Vector2 world) const {
    Vector2 from = transform().position();
    Vector2 dir = (world - from).normalized();
    Camera* cam = mainCamera_.get() ? mainCamera_.get() : Camera::main();
    return cam ? cam->WorldToScreenPoint(from + dir * kAimPointReach) : Vector2{};
}

}  // namespace qy
