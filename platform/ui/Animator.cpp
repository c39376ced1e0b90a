/*
 * Runs a controller's state machine on one object and writes the sampled clip values to its
 * transform, graphic or sprite. Tick drives it: a transition may enter a new state, time advances,
 * Apply writes the pose and RaiseEvents reports the events just passed. An event can call back
 * into this animator, replace its controller or destroy its object, so code that goes on after one
 * compares entries_ and controller_ with copies taken earlier. Disabling undoes the applied
 * offset, scale and rotation and returns to the default state.
 */
#include "platform/ui/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/AnimationEvents.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace qy {

void Animator::SetController(std::string_view name) {
    // Copied first because the view may point into controllerName_, which the other overload
    // overwrites. The name is put back afterwards, so it stays readable even when Load returned
    // null.
    std::string keep(name);
    SetController(name.empty() ? nullptr : AnimatorController::Load(name));
    controllerName_ = std::move(keep);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    controllerName_ = controller_ ? controller_->name : std::string();
    // A transition with no trigger is a bool one, as the parser demands exactly one of the two.
    // TakeTransition uses this flag to return early on frames with no trigger set.
    hasBoolTransitions_ =
        controller_ && std::any_of(controller_->transitions.begin(), controller_->transitions.end(),
                                   [](const auto& t) { return t.trigger.empty(); });
    state_.clear();
    stateRecord_ = nullptr;
    defaultRecord_ = controller_ ? controller_->FindState(controller_->defaultState) : nullptr;
    if (controller_) Enter(controller_->defaultState);
}

void Animator::SetTrigger(std::string_view name) {
    // Setting a trigger twice before it is used counts once. It stays set, across state changes
    // too, until a transition uses it, ResetTrigger removes it or the animator is disabled.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}
void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}
void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Play(std::string_view state) {
    if (!controller_ || !controller_->FindState(state)) return;
    Enter(std::string(state));
}

bool Animator::isPlayingClip() const {
    const auto* s = stateRecord_;
    return s && s->clip && (s->clip->loop || stateTime_ < s->clip->length);
}

void Animator::Enter(const std::string& state) {
    // Entering the state it is in again (a pooled animator put back into its default state)
    // keeps the record: a new controller always clears the state first.
    if (!stateRecord_ || state_ != state) {
        state_ = state;
        stateRecord_ = controller_ ? controller_->FindState(state_) : nullptr;
    }
    stateTime_ = 0.0f;
    enteredThisTick_ = true;
    eventsRaisedUpTo_ = -1.0f;
    ++entries_;
}

// Back to the default state without looking it up again (an animator put away).
void Animator::EnterDefault() {
    if (!defaultRecord_) {
        Enter(controller_->defaultState);
        return;
    }
    if (stateRecord_ != defaultRecord_ || state_ != controller_->defaultState) {
        state_ = controller_->defaultState;
        stateRecord_ = defaultRecord_;
    }
    stateTime_ = 0.0f;
    enteredThisTick_ = true;
    eventsRaisedUpTo_ = -1.0f;
    ++entries_;
}

bool Animator::TakeTransition() {
    // Only a set trigger or a bool can move the animator on.
    if (triggers_.empty() && !hasBoolTransitions_) return false;
    // The first match in list order wins, and at most one transition is taken per call. A trigger
    // transition may lead to the state the animator is already in, and then restarts it.
    for (const auto& t : controller_->transitions) {
        if (t.from != "Any" && t.from != state_) continue;
        if (!t.trigger.empty()) {
            auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
            if (it == triggers_.end()) continue;
            triggers_.erase(it);
            Enter(t.to);
            return true;
        }
        if (GetBool(t.boolName) != t.boolValue) continue;
        if (t.to == state_) continue;  // a condition that holds must not restart the state
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Tick(float dt) {
    if (!controller_) return;
    // An event may replace the controller; its states stay valid until the tick ends.
    std::shared_ptr<const AnimatorController> keep = controller_;
    TakeTransition();
    // Set by a transition just taken, and also by a Play or SetController since the last tick;
    // either way this frame shows time 0 rather than dt.
    if (enteredThisTick_) {
        enteredThisTick_ = false;
    } else {
        stateTime_ += dt * speed;
        const auto* s = stateRecord_;
        if (s && s->clip && !s->clip->loop && !s->next.empty() && stateTime_ >= s->clip->length) {
            // The clip's last values and events, then the next state from its start.
            Apply();
            const unsigned entries = entries_;
            Ref<Animator> self = this;
            RaiseEvents();
            // self is tested first, since the members cannot be read once the animator is gone.
            if (!self || entries != entries_ || controller_ != keep) return;
            // The time past the end is dropped: with a 0.5 s clip at 0.48 and a step of 0.1, the
            // next state starts at 0, not 0.08. Time 0 is sampled just below, so the flag is
            // cleared to let the next tick advance.
            Enter(s->next);
            enteredThisTick_ = false;
        }
    }
    Apply();
    RaiseEvents();
}

void Animator::RaiseEvents() {
    const auto* s = stateRecord_;
    const float from = eventsRaisedUpTo_;
    const float to = stateTime_;
    // Stored before any event runs: an event that enters a state resets this to -1, and a later
    // write would undo that.
    eventsRaisedUpTo_ = to;
    if (!s || !s->clip || s->clip->events.empty() || to <= from) return;
    const AnimationClip& clip = *s->clip;
    std::vector<const AnimationClip::Event*> due;
    if (clip.loop && clip.length > 0.0f) {
        // Each round the clip has passed since the last frame; a stall of many rounds raises
        // the last few only.
        constexpr long kMaxRounds = 4;
        // For a 1 s loop going from 0.9 to 1.1, first is 0 and last is 1, so an event at 0.05 is
        // tested at 0.05 and 1.05 and raised once, for the second.
        long last = static_cast<long>(std::floor(to / clip.length));
        long first = from < 0.0f ? 0 : static_cast<long>(std::floor(from / clip.length));
        first = std::max(first, last - kMaxRounds + 1);
        for (long round = first; round <= last; ++round)
            for (const auto& e : clip.events) {
                float at = static_cast<float>(round) * clip.length + e.time;
                if (e.time < clip.length && at > from && at <= to) due.push_back(&e);
            }
    } else {
        // The window leaves out from and includes to, so an event exactly on a frame's time is not
        // raised again by the next frame; the starting -1 lets an event at time 0 through.
        for (const auto& e : clip.events)
            if (e.time > from && e.time <= to) due.push_back(&e);
    }
    AnimationEventSink* sink = AnimationEventSink::Installed();
    if (!sink) return;
    // Keep the clip alive while its events run: one of them may change the controller.
    std::shared_ptr<const AnimatorController> keep = controller_;
    const unsigned entries = entries_;
    Ref<GameObject> target = &gameObject();
    for (const AnimationClip::Event* e : due) {
        GameObject* object = target.get();
        // controller_ is compared as well because setting a null controller enters no state and
        // leaves entries_ unchanged.
        if (!object || entries != entries_ || controller_ != keep) return;
        sink->Raise(*object, e->action, e->argument);
    }
}

void Animator::Apply() {
    const auto* s = stateRecord_;
    if (!s || !s->clip) return;
    float t = stateTime_;
    if (s->clip->loop && s->clip->length > 0.0f) t = std::fmod(t, s->clip->length);
    AnimationClip::Sample sample = s->clip->Evaluate(t);
    GameObject& go = gameObject();
    if (sample.scale) {
        transform().SetLocalScale(Vector2::Scale(restScale_, *sample.scale));
        appliedScale_ = true;
    }
    if (sample.rotation) {
        // Taken at the first rotation of each use, not in Awake, so a rotation given to the object
        // before then is what ResetForNextUse restores.
        if (!appliedRotation_) restRotation_ = transform().localRotation();
        transform().SetLocalRotation(*sample.rotation);
        appliedRotation_ = true;
    }
    if (sample.offset) {
        // Only the change is added, so moves made by other code survive: offsets 5 then 8 move the
        // object by 3.
        Vector2 delta = *sample.offset - appliedOffset_;
        appliedOffset_ = *sample.offset;
        if (auto* rt = go.GetComponent<RectTransform>()) {
            rt->anchoredPosition += delta;
        } else {
            transform().SetLocalPosition(transform().localPosition() + delta);
        }
    }
    if (sample.flash) {
        if (auto* graphic = go.GetComponent<Graphic>()) {
            graphic->flash = *sample.flash;
        } else if (auto* sr = go.GetComponent<SpriteRenderer>()) {
            sr->flash = *sample.flash;
        }
    }
    if (sample.alpha) {
        if (go.GetComponent<RectTransform>()) {
            auto* group = go.GetComponent<CanvasGroup>();
            if (!group) group = go.AddComponent<CanvasGroup>();
            group->alpha = *sample.alpha;
        } else if (auto* sr = go.GetComponent<SpriteRenderer>()) {
            sr->color.a = *sample.alpha;
        }
    }
}

void Animator::Awake() {
    restScale_ = transform().localScale();
    // Room for the trigger or two a use sets, so the first one of a fresh copy does not
    // allocate in the middle of play.
    triggers_.reserve(2);
}

void Animator::OnEnable() {
    UiSystem::Of(engine()).Register(this);
}

void Animator::OnDisable() {
    UiSystem::Of(engine()).Unregister(this);
    ResetForNextUse();
}

void Animator::ResetForNextUse() {
    if (appliedOffset_ != Vector2{}) {
        if (auto* rt = gameObject().GetComponent<RectTransform>()) {
            rt->anchoredPosition -= appliedOffset_;
        } else {
            transform().SetLocalPosition(transform().localPosition() - appliedOffset_);
        }
        appliedOffset_ = {};
    }
    if (appliedScale_) transform().SetLocalScale(restScale_);
    if (appliedRotation_) transform().SetLocalRotation(restRotation_);
    appliedScale_ = false;
    appliedRotation_ = false;
    triggers_.clear();
    if (!bools_.empty()) bools_.clear();
    // This also raises entries_, so if an event disabled the animator, the RaiseEvents in progress
    // stops.
    if (controller_) EnterDefault();
}

}  // namespace qy
