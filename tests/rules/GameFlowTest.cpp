#include <gtest/gtest.h>

#include "platform/debug/Debug.hpp"
#include "platform/ui/Text.hpp"
#include "rules/GoalRules.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/ScoreText.hpp"
#include "rules/widgets/ScoreWidget.hpp"
#include "services/AnalyticsManager.hpp"
#include "tests/rules/RulesScene.hpp"

namespace qy::test {
namespace {

constexpr auto R = ColorBubbleType::Red;

int LogLinesWith(std::string_view fragment) {
    int n = 0;
    for (const std::string& line : Debug::Lines())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// The counters add up the three events as the bus delivers them, the any-colour entry
// included; Reset zeroes every entry and keeps one for every value.
TEST(GameStateTest, CountsTheCollectionEventsAndResets) {
    GameState state;
    EventManager::RaiseEvent(BubblesCollectedEvent{R, 1});
    EventManager::RaiseEvent(BubblesCollectedEvent{R, 1});
    EventManager::RaiseEvent(BubblesCollectedEvent{ColorBubbleType::Blue, 1});
    EventManager::RaiseEvent(CollectablesCollectedEvent{CollectableBubbleType::Fish, 1});
    EventManager::RaiseEvent(LeavesCollectedEvent{1});
    EXPECT_EQ(state.ExplodedBubbles[R], 2);
    EXPECT_EQ(state.ExplodedBubbles[ColorBubbleType::Blue], 1);
    EXPECT_EQ(state.ExplodedBubbles[ColorBubbleType::All], 3);
    EXPECT_EQ(state.CollectedCollectables[CollectableBubbleType::Fish], 1);
    EXPECT_EQ(state.CollectedLeaves, 1);
    state.Score = 70;
    state.Reset();
    EXPECT_EQ(state.Score, 0);
    EXPECT_EQ(state.ExplodedBubbles.size(), 11u);
    for (const auto& [type, n] : state.ExplodedBubbles) EXPECT_EQ(n, 0);
    EXPECT_EQ(state.CollectedCollectables.size(), 1u);
    EXPECT_EQ(state.CollectedLeaves, 0);
}

TEST(GameStateTest, AStateThatIsGoneHearsNothing) {
    auto state = std::make_unique<GameState>();
    state.reset();
    GameState kept;
    EventManager::RaiseEvent(BubblesCollectedEvent{R, 1});
    EXPECT_EQ(kept.ExplodedBubbles[R], 1);
}

struct GoalCase {
    const char* name;
    LevelGoal goal;
    bool complete;  // over the counters below
    bool allBubble;
};

class GoalRulesTest : public ::testing::TestWithParam<GoalCase> {};

// Counters: 4 red, 1 fish, 2 leaves.
TEST_P(GoalRulesTest, EachKindReadsItsOwnCounter) {
    GameState state;
    state.ExplodedBubbles[R] = 4;
    state.ExplodedBubbles[ColorBubbleType::All] = 4;
    state.CollectedCollectables[CollectableBubbleType::Fish] = 1;
    state.CollectedLeaves = 2;
    EXPECT_EQ(IsComplete(GetParam().goal, state), GetParam().complete);
    EXPECT_EQ(IsAllBubble(GetParam().goal), GetParam().allBubble);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GoalRulesTest,
    ::testing::Values(
        GoalCase{"ColourMet", CollectBubblesGoal{R, 4}, true, false},
        GoalCase{"ColourShort", CollectBubblesGoal{R, 5}, false, false},
        GoalCase{"OtherColour", CollectBubblesGoal{ColorBubbleType::Blue, 1}, false, false},
        GoalCase{"AnyColour", CollectBubblesGoal{ColorBubbleType::All, 4}, true, true},
        // A random slot counts the colour it resolved to, not its slot number.
        GoalCase{"RandomResolvedToRed", CollectRandomBubblesGoal{RandomBubbleType::Random1, R, 4},
                 true, false},
        GoalCase{"RandomResolvedToBlack",
                 CollectRandomBubblesGoal{RandomBubbleType::Random8, ColorBubbleType::Black, 1},
                 false, false},
        GoalCase{"Fish", CollectCollectablesGoal{CollectableBubbleType::Fish, 1}, true, false},
        GoalCase{"FishShort", CollectCollectablesGoal{CollectableBubbleType::Fish, 2}, false,
                 false},
        GoalCase{"Leaves", CollectLeavesGoal{2}, true, false},
        GoalCase{"LeavesShort", CollectLeavesGoal{3}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Three reds in a group for a red shot at (2, 1); a green shot there matches nothing.
constexpr const char* kBoard = R"(
    b b b b
     r r b
)";

class FlowTest : public ::testing::Test {
  protected:
    RulesScene scene;
};

// Three reds meet the goal: with no shot left the win popup routine starts at once, and the
// win is reported with the launcher's count.
TEST_F(FlowTest, WinWithoutShotsLeftOpensTheWinPopup) {
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    int stopShowComplete = 0;
    MessageCenter::AddMsgListener(
        "StopShowComplete",
        DelMessageDelivery::Anonymous([&](const ParamData&) { ++stopShowComplete; }));
    scene.Load(kBoard, {CollectBubblesGoal{R, 3}}, 1, 7);
    scene.LastShot();
    scene.Shoot(scene.Colour(R), 2, 1);
    // The goal check runs one frame after the last burst (nothing was left floating).
    EXPECT_NEAR(scene.wonAt, 0.21f + 0.01f, 0.006f);
    EXPECT_TRUE(scene.logic->GameWon());
    EXPECT_FALSE(scene.logic->GameStarted());
    EXPECT_EQ(scene.queue->Count("OnGameEnded"), 1);
    EXPECT_EQ(scene.screen->Count("OpenWinPopupAsync"), 1);
    EXPECT_EQ(scene.screen->Count("OpenLevelCompletedAnimation"), 0);
    EXPECT_EQ(stopShowComplete, 1);
    EXPECT_EQ(LogLinesWith("上报:a_gq_ok Level:7NumBubbles:0"), 1);
}

// With shots left the banner shows and the queue throws the rest; the popup waits for "Win".
TEST_F(FlowTest, WinWithShotsLeftPlaysTheEndSequence) {
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    scene.Load(kBoard, {CollectBubblesGoal{R, 3}}, 4, 7);
    scene.queue->NumBubblesLeft = 3;
    scene.Shoot(scene.Colour(R), 2, 1);
    EXPECT_TRUE(scene.logic->GameWon());
    EXPECT_EQ(scene.screen->Count("OpenLevelCompletedAnimation"), 1);
    EXPECT_EQ(scene.queue->Count("PlayEndOfGameSequence"), 1);
    EXPECT_EQ(scene.screen->Count("OpenWinPopupAsync"), 0);
    EXPECT_EQ(LogLinesWith("上报:a_gq_ok Level:7NumBubbles:3"), 1);
}

// Once decided, a further goal check (another shot settling) changes nothing.
TEST_F(FlowTest, ASecondGoalCheckAfterAWinChangesNothing) {
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    scene.Load(kBoard, {CollectBubblesGoal{R, 3}}, 4, 7);
    scene.Shoot(scene.Colour(R), 2, 1);
    ASSERT_TRUE(scene.logic->GameWon());
    scene.Shoot(scene.Colour(ColorBubbleType::Green), 1, 1);
    EXPECT_EQ(LogLinesWith("a_gq_ok"), 1);
    EXPECT_EQ(scene.queue->Count("PlayEndOfGameSequence"), 1);
    EXPECT_EQ(scene.queue->Count("OnGameEnded"), 1);
    EXPECT_FALSE(scene.logic->GameLost());
}

struct UnlockCase {
    const char* name;
    int stored;  // -1: no key
    int level;
    int nextLevel;
    int unlocked;
};

class UnlockTest : public ::testing::TestWithParam<UnlockCase> {
  protected:
    RulesScene scene;
};

// Winning the frontier level opens the next one; winning an older level only says so.
TEST_P(UnlockTest, WinMovesTheFrontierOnlyFromTheFrontierLevel) {
    const UnlockCase& c = GetParam();
    if (c.stored >= 0) PlayerPrefs::SetInt("next_level", c.stored);
    PlayerPrefs::SetInt("unlocked_next_level", 7);
    // No goals: the first goal check wins.
    scene.Load("b b b b\n r b b", {}, 5, c.level);
    scene.Shoot(scene.Colour(R), 2, 2);
    ASSERT_TRUE(scene.logic->GameWon());
    EXPECT_EQ(PlayerPrefs::GetInt("next_level", -1), c.nextLevel);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocked_next_level", -1), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Frontier, UnlockTest,
                         ::testing::Values(UnlockCase{"FreshPlayerWinsLevelOne", -1, 1, 2, 1},
                                           UnlockCase{"StoredZeroMeansLevelOne", 0, 1, 2, 1},
                                           UnlockCase{"FrontierLevel", 5, 5, 6, 1},
                                           UnlockCase{"OlderLevel", 7, 3, 7, 0},
                                           UnlockCase{"FreshPlayerWinsAnotherLevel", -1, 4, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LossCase {
    const char* name;
    int left;
    bool loaded;
    bool lost;
};

class LossTest : public ::testing::TestWithParam<LossCase> {
  protected:
    RulesScene scene;
};

// The level is lost only when at most one shot is counted and nothing is loaded.
TEST_P(LossTest, LossNeedsAnEmptyLauncher) {
    const LossCase& c = GetParam();
    scene.Load(kBoard, {CollectBubblesGoal{R, 30}}, 5);
    scene.queue->NumBubblesLeft = c.left;
    scene.queue->loaded = c.loaded;
    scene.Shoot(scene.Colour(ColorBubbleType::Green), 2, 1, 0.5f);
    EXPECT_EQ(scene.logic->GameLost(), c.lost);
    EXPECT_EQ(scene.screen->Count("OpenOutOfBubblesPopupAsync"), c.lost ? 1 : 0);
    EXPECT_EQ(scene.logic->GameStarted(), !c.lost);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LossTest,
                         ::testing::Values(LossCase{"OneLeftAndLoaded", 1, true, false},
                                           LossCase{"NoneLeftNothingLoaded", 0, false, true},
                                           LossCase{"OneCountedNothingLoaded", 1, false, true},
                                           LossCase{"TwoLeftNothingLoaded", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last shot's own consequences count before the level can be lost: four reds burst,
// then the voids beside them turn red and three more burst in a chain 0.04 s after the first
// ripple's goal check. That chain wins the level.
TEST_F(FlowTest, AVoidChainOnTheLastShotWinsTheLevel) {
    scene.Load(R"(
        b r r b b
         r V V b
        . . . r b
    )",
               {CollectBubblesGoal{R, 7}}, 1);
    scene.LastShot();
    scene.Shoot(scene.Colour(R), 2, 0, 3.0f);
    EXPECT_EQ(scene.state().ExplodedBubbles[R], 7);
    EXPECT_TRUE(scene.logic->GameWon());
    EXPECT_FALSE(scene.logic->GameLost());
    EXPECT_EQ(scene.screen->Count("OpenOutOfBubblesPopupAsync"), 0);
    EXPECT_EQ(scene.screen->Count("OpenWinPopupAsync"), 1);
}

// When the chain does not meet the goal, the loss comes once the chain is over.
TEST_F(FlowTest, ALastShotThatFallsShortIsLostOnceItsVoidChainEnds) {
    scene.Load(R"(
        b r r b b
         r V V b
        . . . r b
    )",
               {CollectBubblesGoal{R, 8}}, 1);
    scene.LastShot();
    scene.Shoot(scene.Colour(R), 2, 0, 3.0f);
    EXPECT_EQ(scene.state().ExplodedBubbles[R], 7);
    EXPECT_TRUE(scene.logic->GameLost());
    EXPECT_EQ(scene.screen->Count("OpenOutOfBubblesPopupAsync"), 1);
    // The chain's input lock ends 0.5 s after its groups were scheduled; the loss waits for it.
    EXPECT_GT(scene.lostAt, 0.05f + 3 * 0.08f + 0.04f + 0.5f - 0.02f);
}

// After a continue the attempt plays on and the next goal check can lose again.
TEST_F(FlowTest, ContinueReturnsToPlayAndTheNextCheckCanLoseAgain) {
    int resets = 0;
    MessageCenter::AddMsgListener(
        "ResetTxt", DelMessageDelivery::Anonymous([&](const ParamData&) { ++resets; }));
    scene.Load(R"(
        b b b b
         y g b
    )",
               {CollectBubblesGoal{R, 30}}, 1);
    scene.LastShot();
    scene.Shoot(scene.Colour(ColorBubbleType::Green), 2, 0, 0.3f);
    ASSERT_TRUE(scene.logic->GameLost());
    EXPECT_EQ(resets, 1);

    scene.logic->ContinueGame(5);
    EXPECT_TRUE(scene.logic->GameStarted());
    EXPECT_FALSE(scene.logic->GameLost());
    EXPECT_EQ(scene.screen->Count("OnGameContinued"), 1);
    EXPECT_EQ(scene.queue->continuedWith, 5);

    scene.LastShot();
    scene.Shoot(scene.Colour(R), 2, 3, 0.3f);
    EXPECT_TRUE(scene.logic->GameLost());
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(scene.screen->Count("OpenOutOfBubblesPopupAsync"), 2);
}

// A restart resets through the controller, rebuilds the level and plays at once.
TEST_F(FlowTest, RestartResetsRebuildsAndPlays) {
    scene.Load(kBoard, {CollectBubblesGoal{R, 3}}, 1);
    scene.LastShot();
    scene.Shoot(scene.Colour(R), 2, 1);
    ASSERT_TRUE(scene.logic->GameWon());
    bool resetBeforeRebuild = false;
    scene.screen->onInitializeLevel = [&] {
        resetBeforeRebuild = scene.state().Score == 0 && !scene.logic->GameWon();
    };
    scene.logic->RestartGame();
    EXPECT_TRUE(resetBeforeRebuild);
    EXPECT_EQ(scene.screen->calls.back(), "InitializeLevel");
    EXPECT_TRUE(scene.logic->GameStarted());
    EXPECT_FALSE(scene.logic->GameWon());
    EXPECT_EQ(scene.state().ExplodedBubbles[R], 0);
}

// The any-colour goal is judged by the board: not met while a bubble is left, whatever its
// amount says, and met once the board is clear.
TEST_F(FlowTest, AnyColourGoalWaitsForAnEmptyBoard) {
    scene.Load("r r . b", {CollectBubblesGoal{ColorBubbleType::All, 1}}, 5);
    scene.Shoot(scene.Colour(R), 0, 2);
    EXPECT_FALSE(scene.logic->GameWon());
    EXPECT_EQ(scene.state().ExplodedBubbles[ColorBubbleType::All], 3);
}

TEST_F(FlowTest, AnyColourGoalIsMetByClearingTheBoard) {
    scene.Load("r r . .", {CollectBubblesGoal{ColorBubbleType::All, 99}}, 5);
    scene.Shoot(scene.Colour(R), 0, 2);
    EXPECT_TRUE(scene.logic->GameWon());
}

// Every destroyed bubble scores the configured amount: the score display follows and a
// floating score text stands where the bubble was.
TEST_F(FlowTest, EachBurstScoresAndShowsItsScoreText) {
    GameObject* uiObject = GameObject::Create("GameUi");
    auto* ui = uiObject->AddComponent<GameUi>();
    auto* widget = uiObject->AddComponent<ScoreWidget>();
    auto* label = GameObject::Create("Score")->AddComponent<Text>();
    widget->scoreText = label;
    widget->star1 = 100;
    widget->star2 = 200;
    widget->star3 = 300;
    ui->ScoreWidget = widget;
    auto* texts = GameObject::Create("ScoreTexts")->AddComponent<ObjectPool>();
    texts->SetTemplateKey("Prefabs/ScoreText");
    scene.logic->gameUi = ui;
    scene.logic->scoreTextPool = texts;

    scene.Load(kBoard, {CollectBubblesGoal{R, 30}}, 5);
    const Vector2 first = scene.CellAt(1, 0);
    scene.Shoot(scene.Colour(R), 2, 1, 0.3f);
    const int points = GameConfiguration::Current().DefaultBubbleScore;
    EXPECT_EQ(scene.state().Score, 3 * points);
    EXPECT_EQ(label->text, std::to_string(3 * points));
    int shown = 0;
    bool atFirst = false;
    for (Transform* child : texts->transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        ++shown;
        auto* text = child->gameObject().GetComponent<ScoreText>();
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->scoreText);
        EXPECT_EQ(text->scoreText->text, std::to_string(points));
        if (Vector2::Distance(child->position(), first) < 1e-3f) atFirst = true;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(atFirst);
}

}  // namespace
}  // namespace qy::test
