/*
 * Checks the guide popup that introduces a special bubble, and the swap icon that turns while it
 * blinks. GuideScene builds a scene with a single screen in a fresh harness, opens the popup for a
 * level through the screen's OpenPopup, and counts how often the popup's StartGame callback fires.
 * The guide tests read the pictures and text of the opened popup, and one of them taps it closed.
 * The icon test registers a scene of its own and samples alpha and rotation at chosen times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/CtrlSwitchIcon.hpp"
#include "screens/SpecialBubbleGuidePopup.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// The scene builder and the StartGame callback both capture this, so an instance must stay where
// it was made for as long as frames are run on its harness.
struct GuideScene {
    explicit GuideScene(test::GameHarness& h) {
        h.engine().RegisterScene("GuideHost", [this](Engine& e) {
            GameObject* obj = e.CreateObject("GameScreen");
            auto* canvas = obj->AddComponent<Canvas>();
            screen = obj->AddComponent<BaseScreen>();
            screen->canvas = canvas;
        });
        h.engine().LoadScene("GuideHost");
        // The builder fills in screen, so the load has to be finished before Open can use it.
        h.engine().FlushSceneLoad();
        h.Frames(1);
    }
    SpecialBubbleGuidePopup* Open(test::GameHarness& h, int level) {
        screen->OpenPopup<SpecialBubbleGuidePopup>("Popups/SpecialBubbleGuidePopup",
                                                   [this, level](SpecialBubbleGuidePopup& p) {
                                                       // Level and callback are handed over while the popup
                                                       // is being opened, ahead of the three frames that
                                                       // let it set itself up.
                                                       p.SetLevel(level);
                                                       p.StartGame = [this] { ++starts; };
                                                   });
        h.Frames(3);
        // The lookup goes by the name of the instantiated prefab. A popup that did not open gives
        // null, which the callers assert on.
        GameObject* obj = GameObject::Find("SpecialBubbleGuidePopup(Clone)");
        return obj ? obj->GetComponent<SpecialBubbleGuidePopup>() : nullptr;
    }
    Ref<BaseScreen> screen;
    int starts = 0;
};

// Every guide level shows its own pair of pictures and its text, and its play starts only
// once OK has closed the guide.
TEST(SpecialBubbleGuideTest, EachGuideLevelShowsItsPicturesAndHoldsTheGame) {
    struct Case {
        int level;
        // Numbers of the expected sprites: 18 on the left stands for "guide_18".
        int left, right;
        const char* text;
    };
    const Case cases[] = {
        {0, 20, 21, "Drop 20+ bubbles to charge the Bomb"},
        {10, 18, 19, "Collect Fishes!\nGather enough fish to achieve the game goal"},
        {12, 16, 17, "Hit a Bomb Potion to explode the surrounding bubbles"},
        {14, 4, 5, "Void Bubbles copy the color of nearby matches"},
        {17, 8, 9, "Sticky Bubble must eliminate all the balls it connects to disappear"},
        {19, 0, 1, "The explosion of the bubble around the stone can remove it"},
        {23, 2, 3, "Iron Bubble can't be popped.Try to drop them"},
        {25, 6, 7, "The color bomb removes the bubble of the same color as the launched bubble"},
        {27, 14, 15, "HorizontalBomb bubbles remove a row of bubbles"},
        {29, 10, 11,
         "The ice must be eliminated before the bubble wrapped in ice can be eliminated"},
        {31, 12, 13, "Hit the cloud with a bubble to see the color of the covered bubble"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new harness for each level, so the count starts at 0 and the lookup by name can't find
        // the popup of the level before.
        test::GameHarness harness;
        GuideScene scene(harness);
        SpecialBubbleGuidePopup* popup = scene.Open(harness, c.level);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->left->sprite(), "guide_" + std::to_string(c.left));
        EXPECT_EQ(popup->right->sprite(), "guide_" + std::to_string(c.right));
        EXPECT_EQ(popup->Introduce->text, c.text);
        // Three seconds without a tap show that the guide does not run out by itself.
        harness.RunFor(3.0f);
        EXPECT_EQ(scene.starts, 0) << "the level must wait for the guide";
        ASSERT_TRUE(harness.TapObject("OkButton"));
        harness.RunFor(0.2f);
        EXPECT_EQ(scene.starts, 1);
        EXPECT_TRUE(scene.screen->CurrentPopups.empty());
        // A second tap during the closing animation starts nothing more.
        harness.TapObject("OkButton");
        // Whether the second tap hit anything is left open; what matters is that the count stays
        // at 1 over the next second.
        harness.RunFor(1.0f);
        EXPECT_EQ(scene.starts, 1);
    }
}

TEST(SpecialBubbleGuideTest, ALevelWithoutAGuideKeepsThePopupAsMade) {
    test::GameHarness harness;
    GuideScene scene(harness);
    // Level 16 falls between the guides for 14 and 17 and has no entry in the table above.
    SpecialBubbleGuidePopup* popup = scene.Open(harness, 16);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->left->sprite(), "guide_0");
    EXPECT_EQ(popup->Introduce->text, "");
}

// The swap icon turns all the time, also while it fades out and back in.
TEST(CtrlSwitchIconTest, TurnsWhileItBlinks) {
    test::GameHarness harness;
    harness.engine().RegisterScene("Icon", [](Engine& e) {
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* icon = GameObject::Create("Swap", &canvas->transform());
        auto* image = icon->AddComponent<Image>();
        // Starts transparent, so the first fade has the whole way to opaque to go.
        image->color.a = 0.0f;
        icon->AddComponent<CtrlSwitchIcon>();
    });
    harness.engine().LoadScene("Icon");
    harness.engine().FlushSceneLoad();
    GameObject* icon = GameObject::Find("Swap");
    auto* image = icon->GetComponent<Image>();
    struct Check {
        // Seconds since the scene was loaded, not since the previous check.
        float at;
        float alpha;
    };
    float now = 0.0f;
    // Opaque after the 0.4 s fade, still after 2.5 s more, gone 0.4 s later, back 1.5 s on.
    for (Check c : {Check{0.5f, 1.0f}, Check{2.8f, 1.0f}, Check{3.4f, 0.0f}, Check{4.7f, 0.0f},
                    Check{5.3f, 1.0f}}) {
        // RunFor takes a span, so the time already run is subtracted: the second check runs 2.8 -
        // 0.5 = 2.3 s.
        harness.RunFor(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(image->color.a, c.alpha, 0.02f);
        double expected = 150.0 * harness.engine().clock().time;
        // Folds the difference so that lagging by one whole turn counts as no error: 345 against
        // 705 gives 180 after the shift, and 0 at the end. The tolerance of 3 degrees is 0.02 s of
        // turning at 150 degrees a second.
        double off = std::fmod(icon->transform().localRotation() - expected + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(off, 0.0, 3.0);
    }
}

}  // namespace
}  // namespace qy
