/*
 * Runs fading scene changes between two tiny scenes, Map and Game, and watches the cover, the
 * active scene and the message handlers. Map holds a button object with a ScreenTransition and a
 * BusProbe, Game just another probe. A test starts the change through PerformTransition or
 * Transition::LoadLevel, then runs frames and reads Transition's static canvasObject and overlay.
 * The probes' log is static too, so SetUp empties it before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/sdk/AdOverlayView.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/Transition.hpp"
#include "services/MessageCenter.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Registers a handler when it starts, and notes whether the bus still held the handler of
// the scene that was left.
class BusProbe : public Component {
  public:
    // Static, so a test can read it without finding the probe, whose scene may be gone. The probe
    // in Map adds nothing to it.
    static inline std::vector<bool> sawOldHandler;
    // Must be set between AddComponent and Start, as Map's builder does, because Start picks the
    // handler's name by it.
    bool fromOldScene = false;
    void Start() override {
        if (!fromOldScene) sawOldHandler.push_back(MessageCenter::HasMsgListeners("OldScene"));
        MessageCenter::AddMsgListener(fromOldScene ? "OldScene" : "NewScene", this,
                                      &BusProbe::OnMessage);
    }
    void OnMessage(const ParamData&) {}
};

class TransitionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BusProbe::sawOldHandler.clear();
        Engine& engine = harness.engine();
        engine.RegisterScene("Map", [](Engine& e) {
            GameObject* obj = e.CreateObject("PlayButton");
            obj->AddComponent<BusProbe>()->fromOldScene = true;
            auto* st = obj->AddComponent<ScreenTransition>();
            st->Scene = "Game";
            st->Duration = 1.0f;
            st->Color = Color::FromRgba8(200, 40, 40);
        });
        engine.RegisterScene(
            "Game", [](Engine& e) { e.CreateObject("GameScreen")->AddComponent<BusProbe>(); });
        engine.LoadScene("Map");
        engine.FlushSceneLoad();
        // Gives Map's probe the frames it needs to start and register "OldScene", which the first
        // test relies on.
        harness.Frames(2);
    }
    // Returns -1 once the overlay is gone. Real alphas lie between 0 and 1, so a missing overlay
    // can't be mistaken for a transparent one.
    float Alpha() const {
        Image* overlay = Transition::overlay.get();
        return overlay ? overlay->color.a : -1.0f;
    }

    // With frames of 10 ms, half of a one-second change takes 50 frames, and alpha moves by 0.02
    // in each.
    test::GameHarness harness{test::GameHarness::Options{.frameDelta = 0.01f}};
};

TEST_F(TransitionTest, OneSecondFadesOutInHalfASecondAndBackInTheOtherHalf) {
    ASSERT_TRUE(MessageCenter::HasMsgListeners("OldScene"));
    GameObject::Find("PlayButton")->GetComponent<ScreenTransition>()->PerformTransition();
    // The old scene's handlers are dropped within the call itself, before another frame runs.
    EXPECT_FALSE(MessageCenter::HasMsgListeners("OldScene"));
    ASSERT_NE(Transition::canvasObject.get(), nullptr);
    EXPECT_EQ(Transition::canvasObject->name(), "TransitionCanvas");
    EXPECT_EQ(Transition::overlay->color.r, Color::FromRgba8(200, 40, 40).r);
    EXPECT_EQ(Transition::overlay->transform().GetSiblingIndex(), 0);
    GameObject* holder = GameObject::Find("Transition");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().parent(), &Transition::canvasObject->transform());

    // Frame by frame: when the picture is fully covered, when the scene changes, and when
    // it is fully shown again.
    const float dt = harness.frameDelta();
    // -1 marks a moment not seen yet, so each one is recorded the first time it occurs.
    float t = 0.0f, coveredAt = -1.0f, loadedAt = -1.0f, shownAt = -1.0f;
    float previous = 0.0f;
    bool monotonic = true;
    // The time limit ends the loop even if the overlay stays; the gone() checks after it tell the
    // two endings apart.
    while (t < 1.5f && !Transition::canvasObject.gone()) {
        harness.Frames(1);
        t += dt;
        const float a = Alpha();
        if (loadedAt < 0.0f && harness.engine().activeScene() == "Game") {
            loadedAt = t;
            // previous still holds the alpha of the frame before the one in which Game was first
            // seen active.
            EXPECT_FLOAT_EQ(previous, 1.0f);  // the old scene left under full cover
        }
        if (coveredAt < 0.0f && a == 1.0f) coveredAt = t;
        if (loadedAt >= 0.0f && shownAt < 0.0f && a == 0.0f) shownAt = t;
        if (loadedAt < 0.0f && a < previous) monotonic = false;
        if (loadedAt >= 0.0f && a > previous && a >= 0.0f) monotonic = false;
        if (loadedAt < 0.0f && t > 0.2f && t < 0.3f) {
            // Halfway through the fade-out, at t = 0.25, alpha should be 0.5. The tolerance of
            // 0.03 is one and a half frames of fading.
            EXPECT_NEAR(a, t / 0.5f, 0.03f);
        }
        if (loadedAt >= 0.0f && t - loadedAt > 0.2f && t - loadedAt < 0.3f) {
            EXPECT_NEAR(a, 1.0f - (t - loadedAt) / 0.5f, 0.05f);
        }
        previous = a;
    }
    EXPECT_TRUE(monotonic);
    EXPECT_NEAR(coveredAt, 0.5f, dt * 1.5f);
    EXPECT_GT(loadedAt, coveredAt);
    // The load must follow full cover by at least one frame, but by no more than 2.5 frames, or
    // 0.025 s.
    EXPECT_LE(loadedAt, coveredAt + dt * 2.5f);
    EXPECT_NEAR(shownAt - loadedAt, 0.5f, dt * 1.5f);
    EXPECT_TRUE(Transition::canvasObject.gone());
    EXPECT_TRUE(Transition::overlay.gone());
}

TEST_F(TransitionTest, AFadeDrawsBelowAnAdThatIsShowing) {
    // The ad is up (its overlay canvas) when a button starts a scene change under it.
    GameObject* ad = GameObject::Create("AdOverlay");
    // No Canvas is added here; the ad view is expected to bring its own.
    ad->AddComponent<AdOverlayView>();
    GameObject::Find("PlayButton")->GetComponent<ScreenTransition>()->PerformTransition();
    ASSERT_NE(Transition::canvasObject.get(), nullptr);
    auto* fade = Transition::canvasObject->GetComponent<Canvas>();
    auto* adCanvas = ad->GetComponent<Canvas>();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(adCanvas, nullptr);
    EXPECT_GT(adCanvas->sortingOrder, fade->sortingOrder)
        << "the fade would cover the close button";
    // And the fade still covers every screen and the banner.
    EXPECT_GT(fade->sortingOrder, AdBannerView::kSortingOrder);
}

TEST_F(TransitionTest, BusIsEmptyBeforeTheNewSceneRegistersItsHandlers) {
    GameObject::Find("PlayButton")->GetComponent<ScreenTransition>()->PerformTransition();
    // Long enough for the whole one-second change, so Game's probe has started. The expected list
    // has exactly one entry, since Map's probe does not log.
    harness.RunFor(1.2f);
    ASSERT_EQ(BusProbe::sawOldHandler, std::vector<bool>{false});
    EXPECT_TRUE(MessageCenter::HasMsgListeners("NewScene"));
}

TEST_F(TransitionTest, SecondSceneChangeDuringTheFirstLeavesNoOverlayBehind) {
    Transition::LoadLevel("Game", 1.0f, Color::black());
    harness.RunFor(0.2f);
    // After 0.2 s the first change is still fading out, which takes 0.5 s, so this call arrives
    // before Game has been loaded.
    Transition::LoadLevel("Map", 1.0f, Color::black());
    harness.RunFor(2.0f);
    EXPECT_EQ(harness.engine().activeScene(), "Map");
    // Searching by name finds a canvas left by either change, not just the one Transition
    // currently points to.
    EXPECT_EQ(GameObject::Find("TransitionCanvas"), nullptr);
}

}  // namespace
}  // namespace qy
