/*
 * Steps animators frame by frame and checks the state they are in, the values their clips write
 * and the events their clips raise. Controllers are parsed from JSON written in the tests, given
 * to an Animator on a fresh object and advanced by a harness. The first frame enters the default
 * state at time 0, so n frames of 0.05 s reach (n - 1) * 0.05 s in it. Other tests feed the parser
 * faulty input and read its messages. The event tests install a recording sink for their duration
 * and compare what reached it.
 */
#include "platform/ui/Animator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/AnimationEvents.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// Open and Pressed move on to Idle when their clips end; Close has no next state and stays. Only
// Idle lists a transition to Pressed, which leaves a Pressed trigger waiting in other states. Open
// gives no length, so its clip runs to its last key at 0.2 s.
constexpr const char* kPopup = R"({
  "defaultState": "Open",
  "states": {
    "Open":  { "clip": { "tracks": { "scale": [[0, 0.5], [0.2, 1.0]],
                                     "alpha": [[0, 0], [0.1, 1]] } },
               "next": "Idle" },
    "Idle":  {},
    "Close": { "clip": { "length": 0.3, "tracks": { "scale": [[0, 1], [0.3, 0]],
                                                    "offset": [[0, 0, 0], [0.3, 0, -60]] } } },
    "Pressed": { "clip": { "tracks": { "scale": [[0, 1], [0.05, 0.9], [0.1, 1]] } }, "next": "Idle" },
    "On":    {}
  },
  "transitions": [
    { "from": "Any", "to": "Close", "trigger": "Close" },
    { "from": "Idle", "to": "Pressed", "trigger": "Pressed" },
    { "from": "Idle", "to": "On", "bool": "IsOn", "value": true },
    { "from": "On", "to": "Idle", "bool": "IsOn", "value": false }
  ]
})";

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        controller = AnimatorController::Parse("Popup", kPopup, error);
        ASSERT_TRUE(controller) << error;
        Canvas* canvas = MakeCanvas("Canvas");
        popup = MakeRect("Popup", &canvas->transform(), {0, 0}, {400, 300});
        animator = popup->AddComponent<Animator>();
        animator->SetController(controller);
    }
    // 0.05 s frames make clip times exact.
    GameHarness harness{[] {
        GameHarness::Options o;
        o.frameDelta = 0.05f;
        return o;
    }()};
    std::shared_ptr<const AnimatorController> controller;
    GameObject* popup = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ClipValuesAtKnownTimesThenTheNextState) {
    harness.Frames(1);  // entered: time 0
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->alpha, 0.0f, 1e-4f);
    harness.Frames(1);  // 0.05
    // A quarter of the way between the keys at 0 and 0.2 s: 0.5 + 0.5 * 0.25 = 0.625. Alpha's keys
    // lie only 0.1 s apart, so it is half-way already.
    EXPECT_NEAR(popup->transform().localScale().x, 0.625f, 1e-4f);
    EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);
    harness.Frames(2);  // 0.15: alpha holds its last key
    EXPECT_NEAR(popup->transform().localScale().y, 0.875f, 1e-4f);
    EXPECT_NEAR(popup->GetComponent<CanvasGroup>()->alpha, 1.0f, 1e-4f);
    harness.Frames(1);  // 0.2: the clip ends, its last values stay, and the state moves on
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
    harness.Frames(5);
    ASSERT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Pressed");
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("Pressed"));
    // Taking the transition clears the trigger; left set, it would play Pressed again as soon as
    // Idle returned.
    EXPECT_FALSE(animator->IsTriggerSet("Pressed"));
    harness.Frames(1);
    EXPECT_NEAR(popup->transform().localScale().x, 0.9f, 1e-4f);

    // A trigger with no way out of the current state waits until there is one.
    animator->SetTrigger("Pressed");
    harness.Frames(1);  // the clip ends at 0.1: back to Idle, the trigger still waiting
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
    // The clip's end led to Idle in the previous frame and the waiting trigger is taken only in
    // this one: the two changes do not share a frame.
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("Pressed"));

    // "Any" reaches Close from everywhere; its offset moves the anchored position.
    RectTransform& rt = RectTransform::Of(*popup);
    animator->SetTrigger("Close");
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("Close"));
    harness.Frames(3);  // 0.15 s into Close
    // Half of the 0.3 s clip has run, so y has moved -30 of -60 and the scale is 0.5. The offset
    // is added to the resting position, which is 0 here.
    EXPECT_NEAR(rt.anchoredPosition.y, -30.0f, 1e-3f);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-4f);
    harness.Frames(10);
    EXPECT_NEAR(rt.anchoredPosition.y, -60.0f, 1e-3f);
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_FALSE(animator->isPlayingClip());
}

TEST_F(AnimatorTest, BoolParametersHoldStatesWithoutRestarting) {
    harness.Frames(5);
    // A bool stays true after its transition is taken, unlike a trigger, so On must be neither
    // left nor entered again until the value turns false.
    animator->SetBool("IsOn", true);
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("On"));
    harness.Frames(3);
    EXPECT_TRUE(animator->IsInState("On"));
    EXPECT_NEAR(animator->stateTime(), 0.15f, 1e-4f);  // not re-entered while the bool holds
    animator->SetBool("IsOn", false);
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// An animator put away mid-clip (a pooled copy taken back, a hidden popup) begins its next
// use in the default state, from the pose it had before its clips moved it, with nothing
// left pending.
TEST_F(AnimatorTest, PutAwayMidClipItsNextUseStartsAfresh) {
    RectTransform& rt = RectTransform::Of(*popup);
    const Vector2 rest = rt.anchoredPosition;
    harness.Frames(5);
    ASSERT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Close");
    harness.Frames(4);  // 0.15 s into Close: 30 down, half its size
    ASSERT_NEAR(rt.anchoredPosition.y, rest.y - 30.0f, 1e-3f);
    animator->SetTrigger("Pressed");  // no way there from Close: it waits
    animator->SetBool("IsOn", true);

    // No frame runs between here and the checks that follow: the pose is put back while
    // deactivating, and Open is entered while activating.
    popup->SetActive(false);
    EXPECT_EQ(rt.anchoredPosition, rest);
    EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 1e-4f);
    popup->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("Pressed"));
    EXPECT_FALSE(animator->GetBool("IsOn"));
    harness.Frames(1);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-4f);  // Open from its start
    // With the frame above this makes five, so Open runs to its end. Idle then holds: neither the
    // earlier bool nor the trigger is left to move it on.
    harness.Frames(4);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(rt.anchoredPosition, rest);
}

TEST(AnimatorControllerTest, ReportsWhatIsWrong) {
    // A length of 1e39 and a key value of 1e300 are proper JSON and fit a double, but exceed the
    // largest float, about 3.4e38, so they have to be refused and not turned into infinity.
    struct Case {
        const char* json;
        const char* fragment;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"states": {}})", "needs \"states\""},
        {R"({"states": {"A": {}}, "defaultState": "B"})", "defaultState \"B\""},
        {R"({"states": {"A": {"next": "C"}}})", "next \"C\""},
        {R"({"states": {"A": {"clip": {"tracks": {"wobble": [[0, 1]]}}}}})",
         "unknown track \"wobble\""},
        {R"({"states": {"A": {"clip": {"tracks": {"alpha": [[0.5, 1], [0.1, 0]]}}}}})",
         "must not go back"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A"}]})", "exactly one of"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "Z", "trigger": "t"}]})", "unknown state"},
        // Fields of the wrong kind are faults naming the field, never an exception.
        {R"({"states": {"A": {"clip": {"loop": "yes"}}}})",
         "clip \"A\": field \"loop\": expected true or false, found text"},
        {R"({"states": {"A": {"next": 3}}})", "state \"A\": field \"next\": expected text"},
        {R"({"states": {"A": {}}, "defaultState": 1})", "field \"defaultState\": expected text"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "bool": "b", "value": "true"}]})",
         "transition 0: field \"value\": expected true or false"},
        {R"({"states": {"A": {}}, "transitions": [{"from": 5, "to": "A", "trigger": "t"}]})",
         "transition 0: field \"from\": expected text"},
        {R"({"states": {"A": {"clip": {"length": "long"}}}})", "field \"length\""},
        {R"({"states": {"A": {"clip": {"length": 1e39}}}})", "field \"length\""},
        {R"({"states": {"A": {"clip": {"tracks": {"alpha": [[0, 1e300]]}}}}})", "values finite"},
        {R"({"states": {"A": {"clip": {"tracks": {"alpha": [[-1, 1]]}}}}})", "key times are 0"},
        {R"({"states": {"A": {"clips": {}}}})", "state \"A\": unknown field \"clips\""},
        {R"({"state": {}, "states": {"A": {}}})", "unknown field \"state\""},
        {R"({"states": {"A": {"clip": {"events": {}}}}})",
         "field \"events\": expected a list, found an object"},
        {R"({"states": {"A": {"clip": {"events": [{"time": 0.1}]}}}})",
         "event 0: missing field \"action\""},
        {R"({"states": {"A": {"clip": {"events": [{"time": -1, "action": "X"}]}}}})",
         "event 0: field \"time\""},
        {R"({"states": {"A": {"clip": {"events": [{"time": 0, "action": "X", "when": 1}]}}}})",
         "event 0: unknown field \"when\""},
        {R"({"states": {"A": {"clip": {"events": [{"time": 0, "action": 7}]}}}})",
         "event 0: field \"action\": expected text"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Faulty input yields no controller at all: Parse returns null, and the error carries both
        // the reason and a path made from the name passed in.
        EXPECT_EQ(AnimatorController::Parse("Bad", c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("Animations/Bad"), std::string::npos) << error;
    }
}

TEST(AnimatorControllerTest, AFileNestedTooDeepIsRefusedWithTheFieldAndNoCrash) {
    std::string deep = R"({"states": {"A": {"clip": {"tracks": {"alpha": )";
    // Brackets and braces are balanced, with five braces opened and five closed, so depth is the
    // only thing wrong. Parsing that recursed once for each of the 20000 levels could run out of
    // stack, hence the limit expected here.
    deep += std::string(20000, '[') + "0" + std::string(20000, ']') + "}}}}}";
    std::string error;
    EXPECT_EQ(AnimatorController::Parse("Deep", deep, error), nullptr);
    EXPECT_NE(error.find("Animations/Deep: line 1, column"), std::string::npos) << error;
    EXPECT_NE(error.find("field \"alpha\" nests deeper than"), std::string::npos) << error;
}

// Records the events animators raise, standing in for the game's action catalog.
class RecordingEvents : public AnimationEventSink {
  public:
    std::string Check(std::string_view, bool) const override { return ""; }
    // Notes the event before calling the hook, so an event whose hook changes the animator is
    // still on record. The views are copied into strings because the list outlives the call. An
    // event without an argument shows up as "First()".
    void Raise(GameObject& target, std::string_view action, std::string_view argument) override {
        raised.push_back(std::string(action) + "(" + std::string(argument) + ")");
        if (onRaise) onRaise(target, action);
    }
    std::vector<std::string> raised;
    std::function<void(GameObject&, std::string_view)> onRaise;
};

class AnimationEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink is one shared setting, so the one found is remembered and put back in TearDown.
        // That runs before the fixture's members are destroyed, so the setting does not point at
        // the recorder once it is gone.
        previous = AnimationEventSink::Installed();
        AnimationEventSink::Install(&events);
    }
    void TearDown() override { AnimationEventSink::Install(previous); }
    Animator* Start(const char* json) {
        std::string error;
        controller = AnimatorController::Parse("Events", json, error);
        // Fatal assertions can only be used in functions returning void, so a parse failure is
        // recorded here and the test runs on.
        EXPECT_TRUE(controller) << error;
        GameObject* object = GameObject::Create("Animated");
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }
    GameHarness harness{[] {
        GameHarness::Options o;
        o.frameDelta = 0.05f;
        return o;
    }()};
    RecordingEvents events;
    AnimationEventSink* previous = nullptr;
    std::shared_ptr<const AnimatorController> controller;
};

TEST_F(AnimationEventTest, EventsAreRaisedOnceWhenTheClipPassesTheirTime) {
    // The events are listed out of order, 0.1 before 0, and must still be raised by time. The one
    // at 0.2 lies exactly on the clip's length and has to come before the move to Idle.
    Animator* animator = Start(R"({"defaultState": "Open", "states": {
        "Open": {"clip": {"length": 0.2, "events": [
                    {"time": 0.1, "action": "Play", "argument": "Mid"},
                    {"time": 0, "action": "Play", "argument": "Start"},
                    {"time": 0.2, "action": "Play", "argument": "End"}]},
                 "next": "Idle"},
        "Idle": {}}})");
    harness.Frames(1);  // entered: time 0
    EXPECT_EQ(events.raised, (std::vector<std::string>{"Play(Start)"}));
    harness.Frames(1);  // 0.05
    EXPECT_EQ(events.raised.size(), 1u);
    harness.Frames(1);  // 0.1
    EXPECT_EQ(events.raised.back(), "Play(Mid)");
    harness.Frames(2);  // 0.2: the last event, then the next state
    EXPECT_EQ(events.raised, (std::vector<std::string>{"Play(Start)", "Play(Mid)", "Play(End)"}));
    EXPECT_TRUE(animator->IsInState("Idle"));
    harness.Frames(5);
    EXPECT_EQ(events.raised.size(), 3u);
    // Entering the state again raises its events again.
    animator->Play("Open");
    harness.Frames(1);
    EXPECT_EQ(events.raised.back(), "Play(Start)");
    EXPECT_EQ(events.raised.size(), 4u);
}

TEST_F(AnimationEventTest, ALoopingClipRaisesItsEventsEveryRound) {
    Start(R"({"states": {"Spin": {"clip": {"length": 0.2, "loop": true,
                  "events": [{"time": 0.1, "action": "Tick"}]}}}})");
    harness.Frames(1);  // 0
    EXPECT_TRUE(events.raised.empty());
    harness.Frames(2);  // 0.1
    EXPECT_EQ(events.raised.size(), 1u);
    // 0.3 s is 0.1 s into the second round, where the event is due again; the clip passes it once
    // every 0.2 s, at 0.1, 0.3 and 0.5.
    harness.Frames(4);  // 0.3
    EXPECT_EQ(events.raised.size(), 2u);
    harness.Frames(4);  // 0.5
    EXPECT_EQ(events.raised.size(), 3u);
}

TEST_F(AnimationEventTest, AnEventThatChangesTheStateEndsTheRound) {
    struct Case {
        const char* name;
        // Both events stand at 0.1 s and come due in the same frame. If the first one's action
        // moves the animator elsewhere, the second belongs to a state already left and must not be
        // raised; the last case shows that it is raised otherwise.
        std::function<void(GameObject&, Animator&)> inFirstEvent;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {"changes the state", [](GameObject&, Animator& a) { a.Play("Other"); }, {"First()"}},
        {"changes the controller",
         [](GameObject&, Animator& a) {
             a.SetController(std::shared_ptr<const AnimatorController>());
         },
         {"First()"}},
        {"does nothing", [](GameObject&, Animator&) {}, {"First()", "Second()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.raised.clear();
        Animator* animator = Start(R"({"defaultState": "Go", "states": {
            "Go": {"clip": {"length": 0.5, "events": [
                {"time": 0.1, "action": "First"}, {"time": 0.1, "action": "Second"}]}},
            "Other": {}}})");
        Ref<Animator> alive = animator;
        events.onRaise = [&](GameObject& target, std::string_view action) {
            if (action == "First") c.inFirstEvent(target, *alive.get());
        };
        harness.Frames(4);
        EXPECT_EQ(events.raised, c.raised);
        // The hook refers to the case and the handle of this pass of the loop, so it must be gone
        // before they are.
        events.onRaise = nullptr;
        if (Animator* a = alive.get()) GameObject::Destroy(&a->gameObject());
        harness.Frames(1);
    }
}

TEST(AnimatorWorldTest, AlphaFadesASpriteOutsideCanvases) {
    GameHarness h;
    std::string error;
    auto c = AnimatorController::Parse(
        "Fade", R"({"states": {"Fade": {"clip": {"tracks": {"alpha": [[0, 1], [1, 0]]}}}}})",
        error);
    ASSERT_TRUE(c) << error;
    GameObject* go = GameObject::Create("Bubble");
    auto* sr = go->AddComponent<SpriteRenderer>();
    go->AddComponent<Animator>()->SetController(c);
    // The extra frame makes up for the first one, which only enters the state at time 0. The alpha
    // then stands half-way through a 1 s fade from 1 to 0.
    h.RunFor(0.5f + h.frameDelta());
    EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
    // Outside a canvas alpha goes to the sprite's colour, and no CanvasGroup may be added for it.
    EXPECT_EQ(go->GetComponent<CanvasGroup>(), nullptr);
}

}  // namespace
}  // namespace qy::test
