/*
 * Tests how a screen opens, stacks and closes popups, with small fixture templates in place of the
 * game's own. The screen keeps two lists, CurrentPopups and currentPanels, and most checks are
 * about the two growing and shrinking together while the objects behind them fade or animate for a
 * while longer. Fixture templates call the registered test actions, which count openings and
 * closings per object name. SetUp must point the content root at the fixtures before a popup is
 * opened, and TearDown puts the real content back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "screens/ActionCatalog.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/Popup.hpp"
#include "tests/support/BuildPaths.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Popups from tests/fixtures/screens/Popups: "Plain" (no animator, counts its open and
// close actions), "Animated" (a 0.4 s "Close" state) and "Broken" (fails its check).
class PopupFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetContentRoot(std::string(qy::test::FixturesDir()) + "/screens");
        // Templates are cached, so the cache is emptied whenever the content root changes.
        // Otherwise a template loaded from one root could still be served after the switch to the
        // other.
        Resources::ClearTemplateCache();
        // The counters are static and would carry over from one test to the next. Being static,
        // they also let the actions below work without capturing the fixture.
        calls.clear();
        ActionCatalog::Register("Test.Opened", [](GameObject& g) {
            ++calls["opened " + g.name()];
            return true;
        });
        ActionCatalog::Register("Test.Closed", [](GameObject& g) {
            ++calls["closed " + g.name()];
            return true;
        });
        Engine& engine = harness.engine();
        // The scene builder stores the new screen in the fixture, so screen is valid only after
        // the load has been flushed.
        engine.RegisterScene("PopupTest", [this](Engine& e) {
            GameObject* canvasObj = e.CreateObject("Canvas");
            auto* c = canvasObj->AddComponent<Canvas>();
            screen = e.CreateObject("Screen")->AddComponent<BaseScreen>();
            screen->canvas = c;
        });
        engine.LoadScene("PopupTest");
        engine.FlushSceneLoad();
        harness.Frames(1);
    }
    void TearDown() override {
        Resources::SetContentRoot(qy::test::ContentDir());
        Resources::ClearTemplateCache();
    }

    // Opens a popup and runs frames until it is on the stack.
    Popup* Open(const std::string& name) {
        Popup* opened = nullptr;
        const size_t before = screen->CurrentPopups.size();
        // The popup is handed over through the callback. The loop below steps frames until the
        // stack has grown, ten at most, and a popup that did not open leaves the result null.
        screen->OpenPopup<Popup>("Popups/" + name, [&opened](Popup& p) { opened = &p; });
        for (int i = 0; i < 10 && screen->CurrentPopups.size() == before; ++i) harness.Frames(1);
        return opened;
    }
    // Returns null when the panel object is gone but its entry remains. An index beyond the list
    // throws, since at() checks its range.
    Image* Backdrop(size_t index) const {
        GameObject* panel = screen->currentPanels.at(index).get();
        return panel ? panel->GetComponent<Image>() : nullptr;
    }

    test::GameHarness harness;
    BaseScreen* screen = nullptr;
    static inline std::map<std::string, int> calls;
};

TEST_F(PopupFrameTest, OpenedPopupSitsAboveItsFadingBackdropUnderTheCanvas) {
    Popup* popup = Open("Plain");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().name(), "Plain(Clone)");
    EXPECT_EQ(popup->ParentScreen.get(), screen);
    ASSERT_EQ(screen->CurrentPopups.size(), 1u);
    ASSERT_EQ(screen->currentPanels.size(), 1u);
    EXPECT_EQ(screen->CurrentPopups[0].get(), &popup->gameObject());

    GameObject* panel = screen->currentPanels[0].get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel");
    Transform& canvasT = screen->canvas->gameObject().transform();
    EXPECT_EQ(panel->transform().parent(), &canvasT);
    EXPECT_EQ(popup->transform().parent(), &canvasT);
    // Among siblings the later one lies on top, so the backdrop must come before the popup to dim
    // what is behind it and not the popup itself.
    EXPECT_LT(panel->transform().GetSiblingIndex(), popup->transform().GetSiblingIndex());

    Image* backdrop = Backdrop(0);
    EXPECT_EQ(backdrop->color.r, 0.0f);
    // Open returns within a few frames, while the backdrop is still fading in, so its alpha has
    // left zero but not yet reached the full value. A quarter of a second later it has.
    EXPECT_GT(backdrop->color.a, 0.0f);
    EXPECT_LT(backdrop->color.a, BaseScreen::kBackdropAlpha);
    harness.RunFor(0.25f);
    EXPECT_FLOAT_EQ(backdrop->color.a, BaseScreen::kBackdropAlpha);
    EXPECT_EQ(calls["opened Plain(Clone)"], 1);
}

TEST_F(PopupFrameTest, ClosingTheUpperPopupFadesOnlyItsOwnBackdrop) {
    Popup* lower = Open("Plain");
    Popup* upper = Open("Animated");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    harness.RunFor(0.3f);
    ASSERT_EQ(screen->currentPanels.size(), 2u);
    // Closing drops the entries from the lists, so the upper panel and both backdrops are fetched
    // beforehand. The Ref can tell later that the panel was destroyed, which a raw pointer could
    // not.
    Ref<GameObject> upperPanel = screen->currentPanels[1];
    Image* lowerBackdrop = Backdrop(0);
    Image* upperBackdrop = Backdrop(1);

    screen->CloseCurrentPopup();
    // The entries go at the call itself, before a frame has run, although the popup is still on
    // screen playing its "Close" state.
    EXPECT_EQ(screen->CurrentPopups.size(), 1u);
    EXPECT_EQ(screen->currentPanels.size(), 1u);
    EXPECT_TRUE(upper->animator->IsInState("Close"));
    harness.RunFor(0.1f);
    EXPECT_LT(upperBackdrop->color.a, BaseScreen::kBackdropAlpha);
    EXPECT_GT(upperBackdrop->color.a, 0.0f);
    EXPECT_FLOAT_EQ(lowerBackdrop->color.a, BaseScreen::kBackdropAlpha);

    harness.RunFor(0.15f);  // the backdrop's fade is over: it is gone, the popup still closing
    EXPECT_TRUE(upperPanel.gone());
    Ref<Popup> upperRef = upper;
    EXPECT_FALSE(upperRef.gone());
    // Brings the time since the close to 0.55 s, past the 0.4 s "Close" state, so now the popup
    // has gone too.
    harness.RunFor(0.3f);
    EXPECT_TRUE(upperRef.gone());

    EXPECT_EQ(screen->CurrentPopups[0].get(), &lower->gameObject());
    EXPECT_FLOAT_EQ(lowerBackdrop->color.a, BaseScreen::kBackdropAlpha);
    EXPECT_EQ(calls["closed Plain(Clone)"], 0);
}

TEST_F(PopupFrameTest, CloseCurrentPopupDoesNothingWhenTheTopEntryIsGone) {
    Popup* lower = Open("Plain");
    Popup* upper = Open("Plain");
    harness.RunFor(0.3f);
    // Destroys the popup directly instead of closing it, so its entry stays on the stack with no
    // object behind it.
    GameObject::Destroy(&upper->gameObject());
    harness.Frames(1);

    screen->CloseCurrentPopup();
    harness.RunFor(0.3f);
    // The dead entry is neither removed nor skipped. The call must not fall through to the popup
    // below, which stays open with its backdrop at full strength.
    EXPECT_EQ(screen->CurrentPopups.size(), 2u);
    EXPECT_EQ(screen->currentPanels.size(), 2u);
    EXPECT_FALSE(lower->isClosing());
    EXPECT_FLOAT_EQ(Backdrop(0)->color.a, BaseScreen::kBackdropAlpha);
    EXPECT_EQ(calls["closed Plain(Clone)"], 0);

    // With nothing open it is just as quiet: no popup starts closing, no backdrop fades.
    Image* lowerBackdrop = Backdrop(0);
    // Empties the lists by hand while the lower popup and its backdrop still exist, so that any
    // wrongly started close or fade would show on them.
    screen->CurrentPopups.clear();
    screen->currentPanels.clear();
    screen->CloseCurrentPopup();
    screen->ClosePopup();
    harness.RunFor(0.3f);
    EXPECT_TRUE(screen->CurrentPopups.empty());
    EXPECT_TRUE(screen->currentPanels.empty());
    EXPECT_FALSE(lower->isClosing());
    EXPECT_FLOAT_EQ(lowerBackdrop->color.a, BaseScreen::kBackdropAlpha);
    EXPECT_EQ(calls["closed Plain(Clone)"], 0);
}

TEST_F(PopupFrameTest, PopupWithoutAnimatorGoesAtOnceAndRunsItsCloseActionsOnce) {
    Popup* popup = Open("Plain");
    ASSERT_NE(popup, nullptr);
    Ref<Popup> ref = popup;
    auto* top = GameObject::Create("CanvasTop")->AddComponent<Canvas>();
    top->sortingOrder = 5;  // raised by a guide while the popup was open
    harness.Frames(1);
    popup->Close();
    // Closing puts the top canvas back to order 1 at once, whatever it had been raised to.
    EXPECT_EQ(top->sortingOrder, 1);
    popup->Close();  // a second tap on its close button during the close
    // The count is read before a frame runs: the close actions belong to the first Close call, and
    // the second finds the popup already closing.
    EXPECT_EQ(calls["closed Plain(Clone)"], 1);
    EXPECT_TRUE(screen->CurrentPopups.empty());
    harness.Frames(1);
    EXPECT_TRUE(ref.gone());
}

TEST_F(PopupFrameTest, SecondCloseDuringTheAnimationLeavesThePopupBelowAlone) {
    Popup* lower = Open("Plain");
    Popup* upper = Open("Animated");
    harness.RunFor(0.3f);
    upper->Close();
    // Halfway through the 0.4 s animation the upper popup still exists and can receive another
    // Close. Its entry is already off the stack, so a second removal would take the lower popup's
    // entry.
    harness.RunFor(0.2f);
    upper->Close();
    ASSERT_EQ(screen->CurrentPopups.size(), 1u);
    EXPECT_EQ(screen->CurrentPopups[0].get(), &lower->gameObject());
    EXPECT_EQ(screen->currentPanels.size(), 1u);
}

TEST_F(PopupFrameTest, TemplateThatFailsLeavesNoBackdrop) {
    // Two ways to fail: "Broken" does not pass its template check, and "NoPopup" has nothing the
    // screen could treat as a popup. Both must leave the lists empty and no object behind.
    struct Case {
        const char* popup;
        const char* said;
    } cases[] = {
        {"Broken", "No.SuchAction"},
        {"NoPopup", "its template has no Popup component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        screen->OpenPopup<Popup>(std::string("Popups/") + c.popup);
        harness.Frames(5);
        EXPECT_TRUE(screen->CurrentPopups.empty());
        EXPECT_TRUE(screen->currentPanels.empty());
        harness.Frames(1);
        EXPECT_EQ(GameObject::Find("Panel"), nullptr);
        EXPECT_EQ(GameObject::Find(std::string(c.popup) + "(Clone)"), nullptr);
        // The log has to give the cause and also the path of the popup that was asked for, so the
        // two messages are checked separately.
        EXPECT_TRUE(test::GameHarness::LogContains(c.said));
        EXPECT_TRUE(test::GameHarness::LogContains("cannot open popup \"Popups/" +
                                                   std::string(c.popup) + "\""));
    }
}

TEST_F(PopupFrameTest, APopupClosedFromBelowLeavesNoBackdropWhenTheOtherCloses) {
    // The lower popup closes first and takes the upper one's stack entry; when the upper one
    // closes in turn, the entry left (the lower one's) takes its backdrop with it.
    Popup* lower = Open("Plain");
    Popup* upper = Open("Plain");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    harness.RunFor(0.3f);
    lower->Close();
    harness.RunFor(0.3f);
    upper->Close();
    harness.RunFor(0.5f);
    EXPECT_TRUE(screen->CurrentPopups.empty());
    EXPECT_TRUE(screen->currentPanels.empty());
    // Searches the scene as well as the lists, because a panel that had merely lost its entry
    // would still be drawn.
    EXPECT_EQ(GameObject::Find("Panel"), nullptr) << "a backdrop dims the screen for good";
}

}  // namespace
}  // namespace qy
