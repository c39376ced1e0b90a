/*
 * Drives a goals bar through its real event and message channels and reads back what each counter
 * shows. A fixture fills the bar with template keys, sprite names and a hand-set board count, then
 * Build hands it the goals and runs a frame. Counters for a fixed goal subtract the amounts
 * carried by matching events, while the any-colour counter moves towards the board's count over
 * time. Build has to come before any event is raised, since the counters that listen are created
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/bubbles/ColorBubble.hpp"
#include "level/goals/BubblesCollectedEvent.hpp"
#include "level/goals/CollectablesCollectedEvent.hpp"
#include "level/goals/LeavesCollectedEvent.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/widgets/CollectBubblesGoalWidget.hpp"
#include "rules/widgets/CollectCollectablesGoalWidget.hpp"
#include "rules/widgets/CollectLeavesGoalWidget.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "services/EventManager.hpp"
#include "tests/rules/widgets/WidgetScene.hpp"

namespace qy::test {
namespace {

// A goals bar with the game's counter templates under the scene's canvas.
struct GoalsBar : WidgetScene {
    LevelGoalsWidget* bar = nullptr;
    FakeBoardCount* board = nullptr;

    GoalsBar() {
        GameObject* go = GameObject::Create("GoalsBar", &canvasRoot());
        bar = go->AddComponent<LevelGoalsWidget>();
        bar->CollectBubblesGoalTemplate = "Prefabs/CollectBubblesGoal";
        bar->CollectCollectablesGoalTemplate = "Prefabs/CollectCollectablesGoal";
        bar->CollectLeavesGoalTemplate = "Prefabs/CollectLeavesGoal";
        // The names carry no colour of their own, so their order matters: the tests expect Red to
        // show "bubble_red" and Green "bubble_green", with the entry for All placed after the
        // single colours.
        for (const char* colour : {"black", "blue", "brown", "green", "orange", "pink", "purple",
                                   "red", "white", "yellow"})
            bar->BubbleSprites.push_back(std::string("bubble_") + colour);
        bar->BubbleSprites.push_back("bubble_all");
        bar->CollectableSprites = {"collectable_fish"};
        bar->LeafSprite = "leaf";
        board = GameObject::Create("BubbleNum")->AddComponent<FakeBoardCount>();
        bar->BubbleNum = board;
    }

    // Builds the bar and lets the counters start.
    void Build(std::vector<LevelGoal> goals, const std::vector<Ref<ObjectPool>>& pools = {}) {
        // The goals move into the member before Initialize sees them, because the bar writes into
        // that vector: the random goal test reads its resolved ConcreteType back from goals_[0].
        goals_ = std::move(goals);
        bar->Initialize(goals_, pools);
        harness.Frames(1);
    }
    template <class W>
    W& Widget(std::size_t i) {
        // at() throws when there is no counter i, but the component is dereferenced unchecked, so
        // W must be a type that this counter's object carries.
        return *bar->goalWidgets.at(i)->GetComponent<W>();
    }
    std::string Shown(std::size_t i) { return Widget<LevelGoalWidget>(i).Text->text; }
    std::vector<LevelGoal> goals_;
};

TEST(GoalsBar, BuildsOneCounterPerGoalWithItsPictureAndAmount) {
    GoalsBar scene;
    scene.Build({CollectBubblesGoal{ColorBubbleType::Red, 15},
                 CollectCollectablesGoal{CollectableBubbleType::Fish, 3}, CollectLeavesGoal{4},
                 CollectBubblesGoal{ColorBubbleType::All, 0}});
    ASSERT_EQ(scene.bar->goalWidgets.size(), 4u);
    struct Row {
        std::string sprite;
        std::string shown;
    } rows[] = {
        {"bubble_red", "15"}, {"collectable_fish", "3"}, {"leaf", "4"}, {"bubble_all", "0"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& w = scene.Widget<LevelGoalWidget>(i);
        EXPECT_EQ(w.Image->sprite(), rows[i].sprite);
        EXPECT_EQ(scene.Shown(i), rows[i].shown);
        // The last row starts at amount 0 and still has no tick, so building a counter does not by
        // itself mark its goal as met.
        EXPECT_FALSE(w.tickShown());
    }
    EXPECT_NE(scene.Widget<LevelGoalWidget>(0).temp, scene.Widget<LevelGoalWidget>(1).temp);
    // Side by side and centred on the bar.
    float left = RectTransform::Of(*scene.bar->goalWidgets[0]).anchoredPosition.x;
    float right = RectTransform::Of(*scene.bar->goalWidgets[3]).anchoredPosition.x;
    EXPECT_FLOAT_EQ(left, -right);
    // Four counters stacked at x = 0 would also pass the mirror check above; this rules them out.
    EXPECT_LT(left, 0.0f);

    scene.bar->Reset();
    scene.harness.Frames(1);
    EXPECT_TRUE(scene.bar->goalWidgets.empty());
    EXPECT_EQ(scene.bar->transform().childCount(), 0);
}

TEST(GoalsBar, ARandomGoalShowsTheColourItsSlotResolvedTo) {
    GoalsBar scene;
    auto* pool = GameObject::Create("GreenPool")->AddComponent<ObjectPool>();
    pool->SetTemplateKey("Prefabs/GreenBubble");
    // Random2 resolves through index 1, the second slot, and the empty first slot is tolerated.
    // The goal starts out as Black, so a Green result can only have come from the pool.
    std::vector<Ref<ObjectPool>> slots = {nullptr, pool};
    scene.Build({CollectRandomBubblesGoal{RandomBubbleType::Random2, ColorBubbleType::Black, 6}},
                slots);
    auto& w = scene.Widget<CollectBubblesGoalWidget>(0);
    EXPECT_EQ(w.colorBubbleType, ColorBubbleType::Green);
    EXPECT_EQ(std::get<CollectRandomBubblesGoal>(scene.goals_[0]).ConcreteType,
              ColorBubbleType::Green);
    EXPECT_EQ(w.Image->sprite(), "bubble_green");
    EXPECT_EQ(scene.Shown(0), "6");
    // The sample went back to its pool.
    EXPECT_EQ(pool->idleCount(), 1u);
}

// Fixed goals count down by the amounts of their own events only, stop at 0 with the tick,
// and play the goal sound once.
TEST(GoalsBar, FixedCountersCountDownWithTheirTypedEvents) {
    struct Case {
        const char* name;
        LevelGoal goal;
        std::function<void()> raise;  // raised three times
        std::string after1, after3;
        bool tick;
    };
    // Each raise function runs three times. Red goes 10, 6, 2 and then stops at 0 instead of -2;
    // fish goes 5, 4, 3, 2 and stays unfinished; leaves go 6, 4, 2 and land on 0 exactly.
    // Overshooting and an exact hit must both give the tick.
    const std::vector<Case> cases = {
        {"red by 4", CollectBubblesGoal{ColorBubbleType::Red, 10},
         [] {
             // Blue comes first with a large amount: if the red counter took it, the first check
             // would find 0 instead of 6.
             EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Blue, 9});
             EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Red, 4});
         },
         "6", "0", true},
        {"fish by 1", CollectCollectablesGoal{CollectableBubbleType::Fish, 5},
         [] {
             EventManager::RaiseEvent(CollectablesCollectedEvent{CollectableBubbleType::Fish, 1});
         },
         "4", "2", false},
        {"leaves by 2", CollectLeavesGoal{6},
         [] {
             // An event of another type, which the leaf counter must not subtract.
             EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Red, 5});
             EventManager::RaiseEvent(LeavesCollectedEvent{2});
         },
         "4", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps counters and recorded sounds of one row out of the next.
        GoalsBar scene;
        scene.Build({c.goal});
        c.raise();
        EXPECT_EQ(scene.Shown(0), c.after1);
        c.raise();
        c.raise();
        EXPECT_EQ(scene.Shown(0), c.after3);
        EXPECT_EQ(scene.Widget<LevelGoalWidget>(0).tickShown(), c.tick);
        EXPECT_EQ(scene.Played("ReachedGoal"), c.tick ? 1u : 0u);
    }
}

TEST(GoalsBar, APulseSwellsThePictureAndSettlesItAtRest) {
    GoalsBar scene;
    scene.Build({CollectBubblesGoal{ColorBubbleType::Red, 10}});
    auto& w = scene.Widget<LevelGoalWidget>(0);
    EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Red, 1});
    // The first sample catches the pulse while swollen, so its tolerances are wide. The second,
    // 0.25 s after the event, must be back at rest, which is 0.7 for the picture and 1.0 for the
    // text.
    scene.harness.RunFor(0.1f);
    EXPECT_NEAR(w.Image->transform().localScale().x, 1.65f, 0.02f);
    EXPECT_NEAR(w.Text->transform().localScale().x, 2.5f, 0.03f);
    scene.harness.RunFor(0.15f);
    EXPECT_NEAR(w.Image->transform().localScale().x, 0.7f, 1e-3f);
    EXPECT_NEAR(w.Text->transform().localScale().x, 1.0f, 1e-3f);
}

TEST(GoalsBar, TheAnyColourCounterFollowsTheBoard) {
    GoalsBar scene;
    scene.board->count = 40;
    scene.Build({CollectBubblesGoal{ColorBubbleType::All, 40}});
    // A shot from the launcher adds one bubble to the board.
    MessageCenter::SendMessage("AddGoalBubble");
    // The board count is still 40 here, so the extra bubble comes from the message alone.
    EXPECT_EQ(scene.Shown(0), "41");
    // A burst leaves 37 on the board: the display steps down one every 0.04 s.
    scene.board->count = 37;
    EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Red, 4});
    // The event does not change the display at once; the first step is due 0.04 s later. At 0.05 s
    // one step has passed, at 0.09 s two.
    EXPECT_EQ(scene.Shown(0), "41");
    scene.harness.RunFor(0.05f);
    EXPECT_EQ(scene.Shown(0), "40");
    scene.harness.RunFor(0.04f);
    EXPECT_EQ(scene.Shown(0), "39");
    scene.harness.RunFor(0.2f);
    // By now 0.29 s have passed, time for seven steps, yet only four are taken: the display stops
    // once it reaches the board's 37.
    EXPECT_EQ(scene.Shown(0), "37");

    // The board empties and the goal check marks the goal met.
    scene.Widget<CollectBubblesGoalWidget>(0).ShowComplete();
    // ShowComplete jumps straight to 0 without stepping, even though the fake board still reports
    // 37.
    EXPECT_EQ(scene.Shown(0), "0");
    EXPECT_TRUE(scene.Widget<LevelGoalWidget>(0).tickShown());
    EXPECT_EQ(scene.Played("ReachedGoal"), 1u);

    // After the win nothing moves it any more.
    MessageCenter::SendMessage("StopShowComplete");
    MessageCenter::SendMessage("AddGoalBubble");
    scene.board->count = 5;
    EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Blue, 3});
    // Long enough for several steps, so a counter still following the board would have moved away
    // from 0.
    scene.harness.RunFor(0.3f);
    EXPECT_EQ(scene.Shown(0), "0");
}

TEST(GoalsBar, ACounterThatIsDestroyedHearsNothingMore) {
    GoalsBar scene;
    scene.Build({CollectBubblesGoal{ColorBubbleType::Red, 10}});
    // Taken after Build, so it includes the counter's own listener. Comparing against it keeps the
    // check independent of other listeners.
    int before = EventManager::ListenerCount<BubblesCollectedEvent>();
    scene.bar->Reset();
    scene.harness.Frames(1);
    EXPECT_EQ(EventManager::ListenerCount<BubblesCollectedEvent>(), before - 1);
    // This can be an absolute check because the scene's constructor clears the message listeners
    // left by earlier tests.
    EXPECT_FALSE(MessageCenter::HasMsgListeners("StopShowComplete"));
}

}  // namespace
}  // namespace qy::test
