/*
 * Checks the timing of an animated button: a click sets the trigger at once, runs the action after
 * a short delay and blocks further clicks for a while. The fixture counts actions through an
 * onClick listener, and the tests move time forward with the harness.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "screens/AnimatedButton.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

class AnimatedButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        button = GameObject::Create("Button")->AddComponent<AnimatedButton>();
        button->onClick.AddListener([this] { ++actions; });
        harness.Frames(1);
    }
    void Click(PointerEventData::Button which = PointerEventData::Button::Left) {
        PointerEventData data;
        data.button = which;
        button->OnPointerClick(data);
    }

    test::GameHarness harness;
    AnimatedButton* button = nullptr;
    int actions = 0;
};

TEST_F(AnimatedButtonTest, ClickSetsThePressedTriggerAndTheActionRunsATenthOfASecondLater) {
    auto* anim = button->gameObject().AddComponent<Animator>();
    button->animator = anim;
    Click();
    EXPECT_TRUE(anim->IsTriggerSet("Pressed"));
    // The two waits bracket the 0.1 s delay: nothing at 0.08 s, the action by 0.12 s.
    harness.RunFor(0.08f);
    EXPECT_EQ(actions, 0);
    harness.RunFor(0.04f);
    EXPECT_EQ(actions, 1);
}

TEST_F(AnimatedButtonTest, SecondClickCountsOnlyOnceTheBlockIsOver) {
    struct Case {
        float gap;
        int expectedActions;
    };
    // The block outlasts the action's own delay: a second click 0.45 s after the first is still
    // dropped, one after 0.6 s counts.
    for (Case c : {Case{0.3f, 1}, Case{0.45f, 1}, Case{0.6f, 2}}) {
        SCOPED_TRACE(c.gap);
        actions = 0;
        harness.RunFor(1.0f);  // the previous case's block is over
        Click();
        harness.RunFor(c.gap);
        Click();
        harness.RunFor(0.2f);
        EXPECT_EQ(actions, c.expectedActions);
    }
}

TEST_F(AnimatedButtonTest, IgnoresOtherButtonsAndAButtonThatIsNotInteractable) {
    Click(PointerEventData::Button::Right);
    button->Interactable = false;
    Click();
    harness.RunFor(0.3f);
    EXPECT_EQ(actions, 0);
    // Ignored clicks must not start the block, or the valid click below would be lost.
    EXPECT_FALSE(button->blockInput);
    button->Interactable = true;
    Click();
    harness.RunFor(0.2f);
    EXPECT_EQ(actions, 1);
}

TEST_F(AnimatedButtonTest, InactiveButtonRunsNothing) {
    button->gameObject().SetActive(false);
    // Press is called directly, so the inactive state is tested without the pointer checks.
    button->Press();
    harness.RunFor(0.2f);
    EXPECT_EQ(actions, 0);
}

}  // namespace
}  // namespace qy
