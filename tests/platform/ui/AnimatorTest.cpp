#include "platform/ui/Animator.hpp"

#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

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
    EXPECT_FALSE(animator->IsTriggerSet("Pressed"));
    harness.Frames(1);
    EXPECT_NEAR(popup->transform().localScale().x, 0.9f, 1e-4f);

    // A trigger with no way out of the current state waits until there is one.
    animator->SetTrigger("Pressed");
    harness.Frames(1);  // the clip ends at 0.1: back to Idle, the trigger still waiting
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("Pressed"));
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("Pressed"));

    // "Any" reaches Close from everywhere; its offset moves the anchored position.
    RectTransform& rt = RectTransform::Of(*popup);
    animator->SetTrigger("Close");
    harness.Frames(1);
    EXPECT_TRUE(animator->IsInState("Close"));
    harness.Frames(3);  // 0.15 s into Close
    EXPECT_NEAR(rt.anchoredPosition.y, -30.0f, 1e-3f);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-4f);
    harness.Frames(10);
    EXPECT_NEAR(rt.anchoredPosition.y, -60.0f, 1e-3f);
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_FALSE(animator->isPlayingClip());
}

TEST_F(AnimatorTest, BoolParametersHoldStatesWithoutRestarting) {
    harness.Frames(5);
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

    popup->SetActive(false);
    EXPECT_EQ(rt.anchoredPosition, rest);
    EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 1e-4f);
    popup->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("Pressed"));
    EXPECT_FALSE(animator->GetBool("IsOn"));
    harness.Frames(1);
    EXPECT_NEAR(popup->transform().localScale().x, 0.5f, 1e-4f);  // Open from its start
    harness.Frames(4);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(rt.anchoredPosition, rest);
}

TEST(AnimatorControllerTest, ReportsWhatIsWrong) {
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
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse("Bad", c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("Animations/Bad"), std::string::npos) << error;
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
    h.RunFor(0.5f + h.frameDelta());
    EXPECT_NEAR(sr->color.a, 0.5f, 0.02f);
    EXPECT_EQ(go->GetComponent<CanvasGroup>(), nullptr);
}

}  // namespace
}  // namespace qy::test
