#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "shooting/LandingPrediction.hpp"

namespace qy {

class Camera;
class ChangeRayColor;
class GameObject;
class Image;
class PlayerBubbles;
class RectTransform;
class ShootingScreen;
class SpriteRenderer;
class Text;
struct RaycastHit2D;

// Turns the player's finger (or mouse) into a shot: it reads the press, aims from the
// launcher, draws the aim line with at most two bounces off the side walls from ray casts
// against the scene's colliders, tints it after the bubble about to be shot, fades the goal
// panel while aiming and hands the shot to the player's queue on release. On levels 1 and 2 a
// guiding hand drags the aim line until the player's first press.
class Shooter : public Component {
  public:
    static constexpr float kDefaultMaxAngle = 25.0f;
    // Seconds of the aim line's fades.
    static constexpr float kLineFade = 0.02f;
    // Seconds of the goal panel's fades while aiming and after.
    static constexpr float kGoalsHide = 0.5f;
    static constexpr float kGoalsShow = 0.2f;
    static constexpr float kInitFadesDelay = 0.1f;
    // How close the end marker must be to the last bounce for a near-wall shot.
    static constexpr float kNearWallRise = 0.3f;
    static constexpr float kNearWallSideways = 0.28f;
    static constexpr float kLandingMarkerAlpha = 0.35f;

    // The object that carries the level controller (see ShootingScreen).
    Ref<GameObject> GameScreen;
    Ref<qy::PlayerBubbles> PlayerBubbles;
    // Where the bubble to be shot sits; no aim starts below its height.
    Ref<RectTransform> PrimaryBubblePivot;
    float MaxAngle = kDefaultMaxAngle;
    Ref<GameObject> ShootRay;
    Ref<GameObject> ReturnRay1;
    Ref<GameObject> ReturnRay2;
    Ref<GameObject> ReturnRayPoint1;
    Ref<GameObject> ReturnRayPoint2;
    // The third bounce segment and its marker, drawn only once super aim has been bought.
    Ref<GameObject> ReturnRay3;
    Ref<GameObject> ReturnRayPoint3;
    Ref<GameObject> BobOrWallPoint;
    Ref<GameObject> ChangeColorObj;
    Ref<GameObject> LeftWall;
    Ref<GameObject> RightWall;
    // The goal panel whose pictures and texts fade out while the player aims.
    Ref<GameObject> Goals;
    // The interface strip along the top of the screen, over the board's upper rows: it fades
    // out with the goal panel while the player aims (through a CanvasGroup on it), so that the
    // top rows and the leaves above them can be seen.
    Ref<GameObject> TopStrip;
    Ref<GameObject> LeadHand;
    Ref<GameObject> CanvasTr;
    // The guide text panel while the guiding hand is active.
    Ref<GameObject> LeadPopup;
    // A faint bubble on the cell where the aimed shot will settle; shown while the player's
    // "landing_marker" switch is on, and always once super aim is in use.
    Ref<GameObject> LandingMarker;

    bool CanChangeRayColor = true;
    bool NearWall = false;
    bool IsHideFades = true;
    bool IsLvLead = false;
    // Shooting input is allowed: cleared by a shot, set when the next bubble is ready.
    bool CanInput = true;
    // Written by InputDetector at each press: false when the press began on a collider or on
    // the swap icon or energy orb.
    bool isInputEnabled = true;
    bool isSuperAimEnabled = false;

    void Initialize(float height);
    void HandleTouchDown();
    void HandleTouchMove(Vector2 screenPoint);
    void HandleTouchUp();
    void ChangeRayColor(std::string_view bobname);
    void SetBobWallPoint(Vector2 point);
    void IsNearWall();
    // Super aim lengthens the line for the rest of the scene: a third bounce is drawn and the
    // landing marker shows, whatever the stored switch says.
    void ApplySuperAim() { isSuperAimEnabled = true; }
    bool IsSuperAimEnabled() const { return isSuperAimEnabled; }
    void SetInputEnabled(bool enabled) { isInputEnabled = enabled; }
    // Puts the side walls at the screen's edges (at start, and when the view changes shape).
    void PlaceWalls();

    void ShowShootRay();
    void HideShootRaySoon();
    void ShowReturnRay1();
    void ShowReturnRay2();
    void ShowReturnRayPoint1();
    void ShowReturnRayPoint2();
    void ShowReturnRay3();
    void HideReturnRaySoon1();
    void HideReturnRaySoon2();
    void HideReturnRaySoon3();
    void ShowBobOrWallPoint();
    void HideBobOrWallPointSoon();
    void InitFades();
    void HideOrShowFades();

    // Aims along a world direction exactly as a drag to a point in that direction would
    // (the keyboard and the tools use it); false when the direction was refused or no
    // valid aim came of it.
    bool AimAlong(Vector2 direction);
    // The gates a drag passes each frame: the press did not start on the queue, and the level
    // controller lets the player shoot now.
    bool CanAimNow() const;
    // The player took the aim (a press or a key): the guiding hand's job is done.
    void EndLeadByPlayer() {
        if (IsLvLead) EndLead();
    }

    // Where the shot aimed now would settle, played ahead with the flight's own rules.
    std::optional<LandingPrediction::Cell> PredictLanding();
    // Whether the landing marker is switched on (read from the store at each press).
    bool landingMarkerOn() const { return landingMarkerOn_; }
    // Whether the landing marker follows the aim: switched on, or super aim in use.
    bool landingMarkerShown() const { return landingMarkerOn_ || isSuperAimEnabled; }

    // Screen points for scripted play: a point that aims at the given angle from the
    // horizontal (degrees, counter-clockwise), and one that aims straight at a world point.
    Vector2 ScreenPointForAngle(float degrees) const;
    Vector2 ScreenPointToward(Vector2 world) const;
    // A point whose aim settles the shot in the given cell, preferring the direction closest
    // to a straight line at the cell; nothing when no aim in the band gets there. It traces
    // the line for every direction it tries and leaves the line hidden.
    std::optional<Vector2> ScreenPointForCell(int row, int column);
    // Where a shot aimed at the angle (degrees from the horizontal) would settle, from the
    // line traced for it and the flight played ahead: nothing when the angle is outside the
    // band, the line finds no valid aim or the flight never meets the board. The line is left
    // traced; EndPredictions hides it again after a series of predictions.
    std::optional<LandingPrediction::Cell> PredictLandingAtAngle(float degrees);
    void EndPredictions();
    // The angle of a world direction from the horizontal, in degrees in [0, 180], as the
    // aim measures it.
    static float AimAngle(Vector2 direction);

    bool isMouseDown() const { return isMouseDown_; }
    bool dotsHidden() const { return dotsHidden_; }
    bool hitDetected() const { return hitDetected_; }
    bool isUserPressing() const { return isUserPressing_; }
    Vector2 hitPoint() const { return hitPoint_; }
    Vector2 shootDir() const { return shootDir_; }
    float tileHeight() const { return tileHeight_; }
    Vector2 startpos() const { return startpos_; }
    const std::vector<Ref<Image>>& images() const { return images_; }
    const std::vector<Ref<Text>>& texts() const { return texts_; }
    // The world height below which a press does not aim.
    float PivotHeight() const;

    void Start() override;
    void Update() override;

  private:
    ShootingScreen* screen() const;
    // The per-frame input step, split by phase.
    void OnPressBegan(Vector2 screen);
    void OnPressHeld(Vector2 screen, bool& skipLead);
    void EndLead();
    void SetUpLead(int levelNumber);
    void FollowLeadHand();
    // The aim line after the angle test: ray casts, segments and markers.
    void TraceAim(Vector2 d);
    void TraceFirstBounce(const RaycastHit2D& bounce);
    // After the second bounce: the last segment, and under super aim the third bounce.
    void TraceSecondBounce(const RaycastHit2D& bounce);
    void TraceThirdBounce(const RaycastHit2D& bounce);
    // First the sprite on the object itself, else the one on its first child.
    static SpriteRenderer* SpriteOf(GameObject* object);
    static SpriteRenderer* SegmentSprite(GameObject* segment);
    void FadeIn(SpriteRenderer* sprite);
    void HideAtOnce(SpriteRenderer* sprite);
    // Turns a segment so its up axis points along dir, and draws it to the given length.
    void PointSegment(GameObject* segment, Vector2 dir, float length);
    static float SegmentTurn(Vector2 dir);
    void UpdateLandingMarker();
    void HideLandingMarker();

    Ref<Camera> mainCamera_;
    Ref<qy::ChangeRayColor> change_;
    std::vector<Ref<Image>> images_;
    std::vector<Ref<Text>> texts_;
    Vector2 startpos_{};
    Vector2 hitPoint_{};
    Vector2 shootDir_{};
    float tileHeight_ = 0.0f;
    bool isMouseDown_ = false;
    bool dotsHidden_ = true;
    bool hitDetected_ = false;
    bool isUserPressing_ = false;
    bool leadChecked_ = false;
    bool landingMarkerOn_ = false;
};

}  // namespace qy
