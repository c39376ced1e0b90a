#include <gtest/gtest.h>

#include "tests/rules/RulesScene.hpp"

namespace qy::test {
namespace {

struct Burst {
    int row;
    int column;
    float at;  // seconds after contact
};

struct MatchCase {
    const char* name;
    const char* board;
    ColorBubbleType shot;
    int row;
    int column;
    const char* after;
    std::vector<Burst> bursts;  // in ripple order
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {
  protected:
    RulesScene scene;
};

// Each burst comes 0.08 s after the one before, ring by ring outward from the shot, the first
// 0.02 s (the move into the cell) + 0.03 s (explode to destroy) after contact.
TEST_P(MatchTest, GroupBurstsRingByRingOnSchedule) {
    const MatchCase& c = GetParam();
    scene.Load(c.board);
    scene.Shoot(scene.Colour(c.shot), c.row, c.column);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(c.after));
    ASSERT_EQ(scene.left.size(), c.bursts.size());
    for (std::size_t i = 0; i < c.bursts.size(); ++i) {
        SCOPED_TRACE("burst " + std::to_string(i));
        EXPECT_EQ(scene.left[i].row, c.bursts[i].row);
        EXPECT_EQ(scene.left[i].column, c.bursts[i].column);
        EXPECT_NEAR(scene.left[i].at, c.bursts[i].at, 0.006f);
        EXPECT_FALSE(scene.left[i].falls);
    }
    EXPECT_EQ(scene.state().ExplodedBubbles[ColorBubbleType::All],
              static_cast<int>(c.bursts.size()));
}

INSTANTIATE_TEST_SUITE_P(Groups, MatchTest,
                         ::testing::Values(MatchCase{"ThreeGroup",
                                                     R"(
                  b b b b
                   r r b
                  )",
                                                     ColorBubbleType::Red,
                                                     2,
                                                     1,
                                                     R"(
                  b b b b
                   . . b
                  )",
                                                     {{2, 1, 0.05f}, {1, 0, 0.13f}, {1, 1, 0.21f}}},
                                           MatchCase{"SevenGroup",
                                                     R"(
                  r r r b b
                   r r b b
                  r . b b b
                  )",
                                                     ColorBubbleType::Red,
                                                     2,
                                                     1,
                                                     R"(
                  . . . b b
                   . . b b
                  . . b b b
                  )",
                                                     {{2, 1, 0.05f},
                                                      {1, 0, 0.13f},
                                                      {1, 1, 0.21f},
                                                      {2, 0, 0.29f},
                                                      {0, 0, 0.37f},
                                                      {0, 2, 0.45f},
                                                      {0, 1, 0.53f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShotTest : public ::testing::Test {
  protected:
    RulesScene scene;
};

// Frames longer than the gap between a burst and the next explosion (0.07 s here): each bubble
// still explodes in the first frame at least k * 0.08 s after the ripple began and goes in the
// first frame at least 0.03 s after its explosion, as if each had a schedule of its own;
// nothing drifts from one bubble to the next.
TEST(RippleScheduleTest, LongFramesKeepEachBubblesOwnTimes) {
    struct Bursts : ShotWatcher {
        std::vector<std::pair<int, int>> cells;
        std::vector<int> frames;
        int frame = 0;
        void OnBurst(const Bubble&, int row, int column) override {
            cells.emplace_back(row, column);
            frames.push_back(frame);
        }
        void OnFall(const Bubble&, int, int) override {}
    } bursts;
    RulesScene scene;
    scene.Load(R"(
                  r r r b b
                   r r b b
                  r . b b b
                  )");
    scene.logic->watcher = &bursts;
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 1, 0.0f);
    for (bursts.frame = 1; bursts.frame <= 30; ++bursts.frame) scene.harness.engine().Frame(0.07f);
    scene.logic->watcher = nullptr;
    // The ripple begins in frame 1 (0.07 s, after the 0.02 s move); bubble k explodes in frame
    // 1 + ceil(8k / 7) and goes in the frame after it.
    EXPECT_EQ(bursts.frames, (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(bursts.cells, (std::vector<std::pair<int, int>>{
                                {2, 1}, {1, 0}, {1, 1}, {2, 0}, {0, 0}, {0, 2}, {0, 1}}));
}

// A pair of one colour bursts nothing; with the last shot fired and nothing loaded the goal
// check that follows at once decides the loss, right after the move into the cell.
TEST_F(ShotTest, TwoGroupBurstsNothingAndChecksGoalsAtPlacement) {
    scene.Load(R"(
        b b b b
         r b b
    )",
               {}, 1);
    // A goal that is not met yet, so the goal check must decide a loss rather than a win.
    scene.levelInfoGoals({CollectBubblesGoal{ColorBubbleType::Red, 5}});
    scene.LastShot();
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 1);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b b b b
         r b b
        . r . .
    )"));
    EXPECT_TRUE(scene.left.empty());
    EXPECT_NEAR(scene.lostAt, 0.02f, 0.006f);
    EXPECT_EQ(scene.screen->Count("OpenOutOfBubblesPopupAsync"), 1);
    EXPECT_EQ(scene.SoundsNamed("Bubble"), 1u);
    EXPECT_EQ(scene.SoundsNamed("Explode"), 0u);
}

// A group that hung only from the burst bubbles falls 0.04 s after the last burst and is
// counted the moment it starts to fall; the goal check follows at once.
TEST_F(ShotTest, FloatingGroupFallsAfterTheLastBurstAndIsCountedAtOnce) {
    scene.Load(R"(
        b r r b
         r r b
        g g . .
    )",
               {}, 1);
    scene.levelInfoGoals({CollectBubblesGoal{ColorBubbleType::Red, 50}});
    scene.LastShot();
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 2);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b . . b
         . . b
    )"));
    ASSERT_EQ(scene.left.size(), 7u);
    const float lastBurst = 0.05f + 4 * 0.08f;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(scene.left[static_cast<std::size_t>(i)].falls);
    EXPECT_NEAR(scene.left[4].at, lastBurst, 0.006f);
    for (std::size_t i = 5; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.left[i].mark, "g");
        EXPECT_TRUE(scene.left[i].falls);
        EXPECT_NEAR(scene.left[i].at, lastBurst + 0.04f, 0.006f);
        EXPECT_EQ(scene.left[i].counted, 7);
    }
    EXPECT_EQ(scene.state().ExplodedBubbles[ColorBubbleType::Green], 2);
    EXPECT_NEAR(scene.lostAt, lastBurst + 0.04f, 0.006f);
    // Every bubble that burst or fell scored, the shot included.
    EXPECT_EQ(scene.state().Score, 7 * GameConfiguration::Current().DefaultBubbleScore);
}

// The rows around the settling shot are pushed, nearest hardest; the shot shakes along the
// shot's direction and the board scrolls when the shake is over, and again after the ripple.
TEST_F(ShotTest, SettlingPushesTheRowsAroundAndShakesThenScrolls) {
    scene.Load(R"(
        b b b b
         r r b
    )");
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 1);
    using P = FakeScreen::Push;
    EXPECT_EQ(scene.screen->pushes,
              (std::vector<P>{
                  {-1, 0.066f}, {0, 0.132f}, {1, 0.2f}, {3, 0.2f}, {4, 0.132f}, {5, 0.066f}}));
    EXPECT_EQ(scene.screen->shakeStrengths, (std::vector<float>{0.2f}));
    EXPECT_EQ(scene.screen->shakeDirections, (std::vector<Vector2>{{0.0f, 1.0f}}));
    ASSERT_GE(scene.scroll->times.size(), 2u);
    EXPECT_NEAR(scene.scroll->times[0] - scene.contactTime, 0.0f, 1e-6f);
    // The second scroll comes with the end of the ripple (the last burst, 0.21 s).
    EXPECT_NEAR(scene.scroll->times[1] - scene.contactTime, 0.21f, 0.006f);
}

// A shot at the top line takes the nearest column of row 0; of two at equal distance the
// later one.
TEST_F(ShotTest, TopRowHitTakesTheNearestColumnAndTheLaterOneOnATie) {
    scene.Load(R"(
        b . . b
         b . b
    )");
    Bubble* shot = scene.Colour(ColorBubbleType::Green);
    const Vector2 a = scene.positions[0][1];
    const Vector2 b = scene.positions[0][2];
    shot->transform().SetPosition((a + b) * 0.5f);
    scene.queue->LastShotBubble = shot;
    scene.logic->HandleTopRowMatches(*shot);
    scene.Run(0.5f);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b . g b
         b . b
    )"));
    EXPECT_FALSE(scene.logic->didBubbleCollideWithTop);
}

// A shot that settles one row below the board's last row adds a row first.
TEST_F(ShotTest, ShotBelowTheLastRowAddsARow) {
    scene.Load(R"(
        b b b b
         y y y
    )");
    const int rowsBefore = scene.level->Rows;
    scene.Shoot(scene.Colour(ColorBubbleType::Green), 2, 0);
    EXPECT_GT(scene.level->Rows, rowsBefore);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b b b b
         y y y
        g . . .
    )"));
}

// A set that reaches more than 19 rings from the shot is cut at 20 rings: the cut bubbles
// stay, and the log names the cut.
TEST_F(ShotTest, RippleIsCutAtTwentyRingsWithItsLogLines) {
    std::string row0 = "H";
    for (int c = 1; c < 24; ++c) row0 += " b";
    scene.Load(row0);
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 1, 0, 3.0f);
    EXPECT_TRUE(GameHarness::LogContains("This should never happen. Aborting loop."));
    // Columns 20 to 23 lie 20 or more rings from the shot at (1, 0) and stay on the board.
    for (int c = 0; c < 24; ++c) EXPECT_EQ(scene.level->GetTile(0, c) != nullptr, c >= 20) << c;
}

// A ripple step whose bubble was handed back to its pool and taken again for something else
// leaves that new use alone.
TEST_F(ShotTest, RippleStepSkipsABubbleReusedFromItsPool) {
    scene.Load(R"(
        b b b b
         r r b
    )");
    Bubble* farther = scene.level->GetTile(1, 1);
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 1, 0.1f);
    // Between its scheduling and its step the bubble goes back and is taken again.
    ObjectPool* pool = scene.pools->GetColorBubblePool(ColorBubbleType::Red);
    scene.level->Tiles[1][1] = nullptr;
    pool->ReturnObject(&farther->gameObject());
    GameObject* again = nullptr;
    for (int i = 0; i < 64 && again != &farther->gameObject(); ++i) again = pool->GetObject();
    ASSERT_EQ(again, &farther->gameObject());
    farther->transform().SetPosition({0.0f, -5.0f});
    scene.Run(1.0f);
    EXPECT_TRUE(farther->gameObject().activeInHierarchy());
    EXPECT_FALSE(farther->IsBeingDestroyed);
    EXPECT_FALSE(farther->ExplodeOrFall);
    EXPECT_EQ(scene.state().ExplodedBubbles[ColorBubbleType::Red], 2);
}

// The stop-bubble effect shows once per shot, where the first bubble is destroyed.
TEST_F(ShotTest, StopBubbleEffectShowsOnceAtTheFirstBurst) {
    scene.Load(R"(
        b b b b
         r r b
    )");
    const Vector2 shotCell = scene.CellAt(2, 1);
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 1);
    ASSERT_EQ(scene.queue->stopBubbles.size(), 1u);
    EXPECT_LT(Vector2::Distance(scene.queue->stopBubbles[0], shotCell), 1e-3f);
}

// The shooting colours are worked out from the board as the destruction starts, before the
// ripple has removed anything: a colour cleared by one shot leaves the choice at the next
// destruction.
TEST_F(ShotTest, ShootingColoursFollowTheBoardFromOneDestructionToTheNext) {
    scene.Load(R"(
        b b b b
         r r y
        . . y y
    )");
    ObjectPool* red = scene.pools->GetColorBubblePool(ColorBubbleType::Red);
    auto offered = [&](ObjectPool* pool) {
        for (const auto& p : scene.factory->ShootingColorBubblePools)
            if (p.get() == pool) return true;
        return false;
    };
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 1);
    EXPECT_TRUE(offered(red));
    scene.Shoot(scene.Colour(ColorBubbleType::Yellow), 3, 2);
    EXPECT_FALSE(offered(red));
    EXPECT_TRUE(offered(scene.pools->GetColorBubblePool(ColorBubbleType::Blue)));
}

// A falling bubble that passes y = -2 gets its burst effect from the rules and sends the
// energy star 0.3 s later; nothing of that happens while it is still above.
TEST_F(ShotTest, FallingBubbleBurstsAtTheBottomAndSendsEnergy) {
    int energy = 0;
    MessageCenter::AddMsgListener(
        "BirthEnergy", DelMessageDelivery::Anonymous([&](const ParamData&) { ++energy; }));
    scene.Load(R"(
        b r r b
         r r b
        g g . .
    )");
    ObjectPool* greenFx = scene.fx->GetColorBubbleParticlePool(ColorBubbleType::Green);
    bool burstLow = false;
    bool burstHigh = false;
    scene.onFrame = [&](float) {
        for (Transform* child : greenFx->transform().children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            (child->position().y <= -1.9f ? burstLow : burstHigh) = true;
        }
    };
    scene.Shoot(scene.Colour(ColorBubbleType::Red), 2, 2, 3.0f);
    EXPECT_TRUE(burstLow);
    EXPECT_FALSE(burstHigh);
    EXPECT_EQ(energy, 2);
}

// With the touched cell and all six around it taken there is nowhere to settle: the shot goes
// back to its pool unscored and the attempt carries on as after a shot that matched nothing.
TEST_F(ShotTest, ShotWithNoFreeCellIsDroppedAndPlayGoesOn) {
    const char* full = R"(
        b y b y
         g g g
        y b y b
    )";
    scene.Load(full, {CollectBubblesGoal{ColorBubbleType::Red, 5}});
    scene.LastShot();
    Bubble* shot = scene.Colour(ColorBubbleType::Red);
    shot->transform().SetPosition(scene.CellAt(1, 1));
    scene.queue->LastShotBubble = shot;
    scene.logic->HandleMatches(*shot, *scene.level->GetTile(1, 1));
    scene.Run(0.3f);
    EXPECT_FALSE(shot->gameObject().activeInHierarchy());
    EXPECT_EQ(scene.Board(), NormalizeBoardText(full));
    EXPECT_EQ(scene.state().Score, 0);
    EXPECT_TRUE(scene.logic->GameLost());
    EXPECT_EQ(scene.scroll->times.size(), 1u);
}

}  // namespace
}  // namespace qy::test
