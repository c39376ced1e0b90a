#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/AnimatorController.hpp"
#include "platform/ui/UiListSlot.hpp"

namespace qy {

// Plays the clips of a controller on its object. Scale values multiply the scale the object
// had when the animator woke; offsets move the object (its anchoredPosition on interface
// objects) by the change since the last sample; alpha sets a CanvasGroup's alpha on
// interface objects and the sprite's alpha otherwise; rotation sets the local rotation;
// flash sets the flash of the object's Image or sprite.
//
// Each frame (in the animation phase) the animator first takes a transition whose trigger
// is set (using the trigger up) or whose bool matches, then advances the state's time by
// the frame time and applies the clip. A state entered in a frame is sampled at time 0.
// After applying, it raises the clip's events whose time it has just passed (see
// AnimationEvents.hpp); an event that changes the state or destroys the object ends the rest.
class Animator : public Component {
  public:
    float speed = 1.0f;

    // By content name ("Popup" is content/Animations/Popup.json).
    void SetController(std::string_view name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The controller's content name, for templates ("" when none).
    const std::string& controllerName() const { return controllerName_; }
    void SetControllerName(std::string name) { SetController(std::string_view(name)); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Enters a state now (sampled at time 0).
    void Play(std::string_view state);

    const std::string& currentState() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    // Seconds since the current state was entered.
    float stateTime() const { return stateTime_; }
    // True while the current state's clip runs (a looping clip always runs).
    bool isPlayingClip() const;

    void Awake() override;
    void OnEnable() override;
    // Each use starts afresh: an animator put away (a pooled copy returned mid-clip, a
    // hidden object) forgets its state, triggers and bools, and gives back the offset,
    // scale and rotation its clips applied, so the next use begins in the default state
    // from the pose it had before the animator moved it.
    void OnDisable() override;

    // Called by the interface system every frame.
    void Tick(float dt);

  private:
    friend class UiSystem;
    UiListSlot uiSlot_;
    void Enter(const std::string& state);
    void Apply();
    void RaiseEvents();
    bool TakeTransition();
    void ResetForNextUse();

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerName_;
    std::string state_;
    // The controller's record of state_ (null when it has none); controllers never change
    // once loaded, so it is looked up on entering a state, not every frame.
    const AnimatorController::State* stateRecord_ = nullptr;
    bool hasBoolTransitions_ = false;
    float stateTime_ = 0.0f;
    bool enteredThisTick_ = false;
    // State time up to which the clip's events have been raised (below 0: none yet), and a
    // count of states entered, so an event that changes the state stops the round.
    float eventsRaisedUpTo_ = -1.0f;
    unsigned entries_ = 0;
    // Set triggers, few at a time: a list is cheaper than a map to fill and to search.
    std::vector<std::string> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    Vector2 restScale_ = Vector2::one();
    float restRotation_ = 0.0f;
    Vector2 appliedOffset_{};
    bool appliedScale_ = false;
    bool appliedRotation_ = false;
};

}  // namespace qy
