// A desktop mouse click can go down and up between two frames (a quick click, or xdotool's).
// The window sends it as the mouse button and as the phone's finger, both in the same frame;
// every tap target of the level must take it as a tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/bubbles/Bubble.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/boosters/InGameBoosters.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

struct TapTarget {
    const char* name;
    std::function<Vector2(GameSceneFixture&)> where;
    std::function<void(GameSceneFixture&)> prepare;
    // Whether the tap did what it is for, given the launcher bubble before it.
    std::function<bool(GameSceneFixture&, Bubble* before)> done;
};

Vector2 CentreOf(GameObject* object) {
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->screenRect().center() : Vector2{-1.0f, -1.0f};
}

bool Swapped(GameSceneFixture& s, Bubble* before) {
    return s.screen->PlayerBubbles->primaryBubble.get() != before;
}

TEST(QuickClickTest, EveryTapTargetOfTheLevelTakesAClickWithinOneFrame) {
    const TapTarget targets[] = {
        {"swap icon",
         [](GameSceneFixture& s) { return s.harness.ScreenPointOf("SwapIcon"); },
         {},
         Swapped},
        {"next bubble",
         [](GameSceneFixture& s) {
             Bubble* next = s.screen->PlayerBubbles->secondaryBubble.get();
             return Camera::main()->WorldToScreenPoint(next->transform().position());
         },
         {},
         Swapped},
        {"charged orb", [](GameSceneFixture& s) { return s.harness.ScreenPointOf("Charged"); },
         [](GameSceneFixture& s) {
             s.screen->PlayerBubbles->energyOrbFillLevel = 1.0f;
             s.screen->PlayerBubbles->SetActiveBoom();
         },
         [](GameSceneFixture& s, Bubble*) {
             return s.screen->PlayerBubbles->IsSpecialBubbleActive;
         }},
        {"rainbow booster",
         [](GameSceneFixture& s) {
             return CentreOf(&s.screen->inGameBoostersWidget->buttons[1]->gameObject());
         },
         {},
         [](GameSceneFixture& s, Bubble*) {
             return s.screen->PlayerBubbles->IsSpecialBubbleActive;
         }},
        {"pause button",
         [](GameSceneFixture& s) { return s.harness.ScreenPointOf("PauseButton"); },
         {},
         [](GameSceneFixture& s, Bubble*) { return s.Asked("Popups/PausePopup"); }},
    };
    for (const TapTarget& t : targets) {
        SCOPED_TRACE(t.name);
        GameSceneFixture scene(5, [] { PlayerPrefs::SetInt(PrefKeys::NumBoosters(1), 3); });
        scene.SkipIntro();
        scene.harness.RunFor(0.5f);
        ASSERT_TRUE(scene.screen->CanPlayerShoot());
        if (t.prepare) t.prepare(scene);
        scene.harness.Frames(2);
        PlayerBubbles& queue = *scene.screen->PlayerBubbles;
        Bubble* before = queue.primaryBubble.get();
        const int shots = queue.NumBubblesLeft;
        Vector2 at = t.where(scene);
        ASSERT_GE(at.x, 0.0f);

        scene.harness.backend().PointerDown(at);
        scene.harness.backend().PointerUp(at);
        scene.harness.Frames(1);
        scene.harness.RunFor(1.0f);
        EXPECT_TRUE(t.done(scene, before));
        // A tap is never a shot.
        EXPECT_EQ(queue.NumBubblesLeft, shots);
        EXPECT_FALSE(scene.screen->Shooter->isMouseDown());
    }
}

}  // namespace
}  // namespace qy::test
