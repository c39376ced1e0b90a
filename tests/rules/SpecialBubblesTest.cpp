#include <gtest/gtest.h>

#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/BubbleCover.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "tests/rules/RulesScene.hpp"

namespace qy::test {
namespace {

enum class ShotKind { Colour, Energy, CircleBomb, HorizontalBomb, Rainbow };

struct ReachCase {
    const char* name;
    const char* board;
    ShotKind kind;
    ColorBubbleType colour;  // for a colour shot
    int row;
    int column;
    bool topHit;
    const char* after;
};

Bubble* MakeShot(RulesScene& scene, ShotKind kind, ColorBubbleType colour) {
    switch (kind) {
        case ShotKind::Colour:
            return scene.Colour(colour);
        case ShotKind::Energy:
            return scene.Energy();
        case ShotKind::CircleBomb:
            return scene.Fired(PurchasableBoosterBubbleType::CircleBomb);
        case ShotKind::HorizontalBomb:
            return scene.Fired(PurchasableBoosterBubbleType::HorizontalBomb);
        case ShotKind::Rainbow:
            return scene.Fired(PurchasableBoosterBubbleType::RainbowBubble);
    }
    return nullptr;
}

class ReachTest : public ::testing::TestWithParam<ReachCase> {
  protected:
    RulesScene scene;
};

// What each board booster, fired booster and the energy bubble takes with it, and what then
// falls because it no longer hangs from row 0.
TEST_P(ReachTest, BoardAfterTheShotSettles) {
    const ReachCase& c = GetParam();
    scene.Load(c.board);
    scene.Shoot(MakeShot(scene, c.kind, c.colour), c.row, c.column, 2.0f, c.topHit);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(c.after));
}

constexpr auto R = ColorBubbleType::Red;
constexpr auto G = ColorBubbleType::Green;

INSTANTIATE_TEST_SUITE_P(
    Boosters, ReachTest,
    ::testing::Values(
        // The bomb takes its six neighbours (the shot among them); the shot bursts too, and
        // the yellow left hanging only from them falls.
        ReachCase{"TouchedBomb", R"(
            b b b b b
             y B y y
            y y . y y
        )",
                  ShotKind::Colour, G, 2, 2, false, R"(
            b . . b b
             . . . y
            . . . y y
        )"},
        ReachCase{"TouchedHorizontalBombClearsItsRow", R"(
            b b b b
             y H y
        )",
                  ShotKind::Colour, G, 2, 1, false, "b b b b"},
        // Every red on screen goes, whatever it is connected to; the shot is red and on the
        // board, so it goes with them.
        ReachCase{"TouchedColourBombTakesTheShotsColour", R"(
            r b r b
             b C b
            r . . .
        )",
                  ShotKind::Colour, R, 2, 1, false, R"(
            . b . b
             b . b
        )"},
        // A void in a touched booster's blast bursts like any blocker instead of turning.
        ReachCase{"TouchedBombBurstsVoids", R"(
            b b b b
             V B b
        )",
                  ShotKind::Colour, R, 2, 1, false, "b . . b"},
        // A bomb caught in the horizontal bomb's row fires again and takes its neighbours
        // above.
        ReachCase{"BombCaughtInABlastFiresAgain", R"(
            b b b b b
             y y y y
            H g B g g
        )",
                  ShotKind::Colour, G, 3, 0, false, R"(
            b b b b b
             y . . y
        )"},
        ReachCase{"EnergyBubbleTakesTwoStepsThroughOccupiedCells", R"(
            b b b b b b
             b b b b b
            y y . y y y
        )",
                  ShotKind::Energy, R, 2, 2, false, R"(
            b . . . b b
             . . . . b
            . . . . . y
        )"},
        // An empty cell stops the energy bubble's reach.
        ReachCase{"EnergyBubbleStopsAtAGap", R"(
            b b b b b b
             b . . . b
            y . . . . y
        )",
                  ShotKind::Energy, R, 1, 1, false, R"(
            . . . . b b
             . . . . b
            . . . . . y
        )"},
        ReachCase{"FiredCircleBombTakesTheNeighboursOfItsCell", R"(
            b b b b
             y y y
            y . y .
        )",
                  ShotKind::CircleBomb, R, 2, 1, false, R"(
            b b b b
             . . y
        )"},
        ReachCase{"FiredHorizontalBombClearsTheTouchedRow", R"(
            b b b b
             y y y
            y . y .
        )",
                  ShotKind::HorizontalBomb, R, 2, 1, false, "b b b b"},
        // At the top line there is no touched bubble: row 0 goes, and with it everything.
        ReachCase{"FiredHorizontalBombAtTheTopClearsRowZero", R"(
            b b . b
             y y y
        )",
                  ShotKind::HorizontalBomb, R, 0, 2, true, ""},
        ReachCase{"FiredRainbowTakesALoneTouchedBubble", R"(
            b b b b
             g y y
        )",
                  ShotKind::Rainbow, R, 2, 0, false, R"(
            b b b b
             . y y
        )"},
        ReachCase{"FiredRainbowTakesTheTouchedGroup", R"(
            b b b b
             g g y
            . . g .
        )",
                  ShotKind::Rainbow, R, 2, 0, false, R"(
            b b b b
             . . y
        )"}),
    [](const auto& info) { return std::string(info.param.name); });

class SpecialTest : public ::testing::Test {
  protected:
    RulesScene scene;
};

// The colour bomb leaves bubbles of the shot's colour that are scrolled off screen.
TEST_F(SpecialTest, ColourBombIgnoresBubblesOffScreen) {
    scene.Load(R"(
        r b r b
         b C b
        r . . .
    )");
    // The camera moves down until row 0 (at y 6.5, radius 0.4) lies above the view.
    GameObject::Find("Main Camera")->transform().SetPosition({0.0f, -2.0f});
    scene.harness.Frames(2);
    scene.Shoot(scene.Colour(R), 2, 1);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        r b r b
         b . b
    )"));
}

// With a fired booster as the last shot, a colour bomb caught in its blast has no colour to
// take and clears only itself.
TEST_F(SpecialTest, ColourBombCaughtAfterAFiredBoosterClearsOnlyItself) {
    scene.Load(R"(
        r b r b
         b C b
        r . . .
    )");
    scene.Shoot(scene.Fired(PurchasableBoosterBubbleType::CircleBomb), 2, 1);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        r b r b
         . . b
    )"));
}

// The energy bubble: its blast first, then its effect where it touched the board and the
// loaded bubble back in the launcher.
TEST_F(SpecialTest, EnergyBubblePlacesItsEffectAndReturnsTheLoadedBubble) {
    scene.Load(R"(
        b b b b
         y y y
    )");
    const Vector2 touched = scene.level->GetTile(1, 0)->transform().position();
    scene.Shoot(scene.Energy(), 2, 0, 0.05f);
    EXPECT_EQ(scene.queue->Count("OnSpecialBubbleShot"), 1);
    bool placed = false;
    for (Transform* child : scene.fx->EnergyBubblePool->transform().children())
        if (child->gameObject().activeInHierarchy() &&
            Vector2::Distance(child->position(), touched) < 1e-4f)
            placed = true;
    EXPECT_TRUE(placed);
}

// An iced bubble matches with its group but only loses its ice: it stays, unmarked and
// uncounted, and the stone beside it stays too. The second hit bursts it.
TEST_F(SpecialTest, IceBreaksFirstAndTheBubbleBurstsOnTheSecondHit) {
    scene.Load(R"(
        b b b b b
         S *r r b
    )");
    auto* iced = dynamic_cast<ColorBubble*>(scene.level->GetTile(1, 1));
    ASSERT_NE(iced, nullptr);
    scene.Shoot(scene.Colour(R), 2, 2);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b b b b b
         S r . b
    )"));
    EXPECT_EQ(scene.level->GetTile(1, 1), iced);
    EXPECT_EQ(iced->CoverType, CoverType::None);
    EXPECT_FALSE(iced->ExplodeOrFall);
    EXPECT_EQ(scene.state().ExplodedBubbles[R], 2);
    EXPECT_EQ(scene.state().Score, 2 * GameConfiguration::Current().DefaultBubbleScore);
    EXPECT_EQ(scene.SoundsNamed("Ice"), 1u);
    EXPECT_EQ(scene.SoundsNamed("Stone"), 0u);
    // The cover went back to its pool after its break.
    EXPECT_EQ(iced->gameObject().GetComponentInChildren<BubbleCover>(), nullptr);

    scene.Shoot(scene.Energy(), 2, 1);
    EXPECT_EQ(scene.level->GetTile(1, 1), nullptr);
    EXPECT_EQ(scene.state().ExplodedBubbles[R], 3);
}

// A stone next to a bursting colour bubble breaks at once, outside the ripple, with its
// sound.
TEST_F(SpecialTest, StoneBesideABurstBreaksAtOnce) {
    scene.Load(R"(
        b b b b
         r r S
    )");
    scene.Shoot(scene.Colour(R), 2, 1);
    EXPECT_EQ(scene.Board(), "b b b b");
    const auto* stone = scene.Find(1, 2);
    const auto* beside = scene.Find(1, 1);
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(beside, nullptr);
    EXPECT_NEAR(stone->at, beside->at, 1e-6f);
    EXPECT_EQ(scene.SoundsNamed("Stone"), 1u);
}

// A cloud next to a landing shot is blown away even when the shot matches nothing; a shot
// that fires a board booster leaves it.
TEST_F(SpecialTest, CloudIsBlownByANeighbouringShotThatMatchesNothing) {
    scene.Load(R"(
        b ~r b b
         y . y
    )");
    scene.Shoot(scene.Colour(G), 1, 1);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b r b b
         y g y
    )"));
    EXPECT_EQ(scene.SoundsNamed("Cloud"), 1u);
}

TEST_F(SpecialTest, CloudStaysWhenTheShotFiresABoardBooster) {
    scene.Load(R"(
        b ~r b b
         y . H
    )");
    scene.Shoot(scene.Colour(G), 1, 1);
    EXPECT_EQ(scene.Board(), "b ~r b b");
    EXPECT_EQ(scene.SoundsNamed("Cloud"), 0u);
}

// Iron survives the blast it is in (and stays marked), then falls with nothing left to hang
// from: 0.04 s after the last burst, with no burst effect of its own.
TEST_F(SpecialTest, IronSurvivesTheBlastAndFallsWhenItNoLongerHangs) {
    scene.Load(R"(
        r B r r
         I . .
    )");
    Bubble* iron = scene.level->GetTile(1, 0);
    bool stayedMarked = false;
    scene.onFrame = [&](float t) {
        if (t > 0.2f && t < 0.36f && scene.level->GetTile(1, 0) == iron && iron->ExplodeOrFall)
            stayedMarked = true;
    };
    scene.Shoot(scene.Colour(G), 1, 1);
    EXPECT_TRUE(stayedMarked);
    EXPECT_EQ(scene.Board(), ". . . r");
    const auto* fell = scene.Find(1, 0);
    ASSERT_NE(fell, nullptr);
    EXPECT_TRUE(fell->falls);
    EXPECT_NEAR(fell->at, 0.05f + 4 * 0.08f + 0.04f, 0.006f);
}

// An iron blocker last in the ripple still ends it: the floating pass drops what hung from
// the blast, the board scrolls, and the goal check follows.
TEST_F(SpecialTest, IronLastInTheRippleStillEndsIt) {
    scene.Load(R"(
        I B b b
         g . .
        . g . .
    )",
               {CollectBubblesGoal{R, 30}});
    scene.LastShot();
    scene.Shoot(scene.Colour(R), 1, 1);
    EXPECT_EQ(scene.Board(), "I . . b");
    const auto* fell = scene.Find(2, 1);
    ASSERT_NE(fell, nullptr);
    EXPECT_TRUE(fell->falls);
    // Ripple: the shot (already burst), the bomb, two neighbours, the iron last at 0.02 + 4 *
    // 0.08; the fall 0.04 s after that.
    EXPECT_NEAR(fell->at, 0.02f + 4 * 0.08f + 0.04f, 0.006f);
    EXPECT_GE(scene.scroll->times.size(), 2u);
    EXPECT_TRUE(scene.logic->GameLost());
}

struct StickyCase {
    const char* name;
    const char* board;
    const char* after;
    std::size_t stickySounds;
};

class StickyTest : public ::testing::TestWithParam<StickyCase> {
  protected:
    RulesScene scene;
};

// A floating island of two or more that holds a sticky blocker stays put; a lone floating
// sticky blocker bursts instead of falling.
TEST_P(StickyTest, FloatingStickyIslands) {
    scene.Load(GetParam().board);
    scene.Shoot(scene.Colour(R), 1, 0);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(GetParam().after));
    EXPECT_EQ(scene.SoundsNamed("Sticky"), GetParam().stickySounds);
    for (const auto& l : scene.left) EXPECT_FALSE(l.falls) << l.mark;
}

INSTANTIATE_TEST_SUITE_P(Islands, StickyTest,
                         ::testing::Values(StickyCase{"TwoStickyStay", R"(
                             b r r b
                              . G .
                             . G . .
                         )",
                                                      R"(
                             b . . b
                              . G .
                             . G . .
                         )",
                                                      0u},
                                           StickyCase{"StickyHoldsAColourBubble", R"(
                             b r r b
                              . G .
                             . g . .
                         )",
                                                      R"(
                             b . . b
                              . G .
                             . g . .
                         )",
                                                      0u},
                                           StickyCase{"LoneStickyBursts", R"(
                             b r r b
                              . G .
                         )",
                                                      "b . . b", 1u}),
                         [](const auto& info) { return std::string(info.param.name); });

// Voids next to the matched group turn red; the three that connect burst in a chain ripple
// 0.04 s after the first ripple ends, and input stays locked until 0.5 s after the chain's
// groups were scheduled.
TEST_F(SpecialTest, VoidsTurnAndChainUnderTheInputLock) {
    scene.Load(R"(
        b r r b b
         r V V b
        . . . r b
    )");
    float lockedFrom = -1.0f;
    float lockedUntil = -1.0f;
    scene.onFrame = [&](float t) {
        if (scene.screen->locked && lockedFrom < 0) lockedFrom = t;
        if (scene.screen->locked) lockedUntil = t;
        EXPECT_EQ(scene.screen->locked, scene.logic->IsChainingVoids()) << t;
    };
    scene.Shoot(scene.Colour(R), 2, 0);
    EXPECT_EQ(scene.Board(), NormalizeBoardText(R"(
        b . . b b
         . . . b
        . . . . b
    )"));
    EXPECT_EQ(scene.state().ExplodedBubbles[R], 7);
    EXPECT_EQ(scene.SoundsNamed("Void"), 2u);
    const float firstEnd = 0.05f + 3 * 0.08f;  // the fourth burst
    EXPECT_NEAR(lockedFrom, firstEnd, 0.006f);
    // The chain's bursts: 0.04 s after the first ripple, then the same schedule.
    const auto* chained = scene.Find(2, 3);
    ASSERT_NE(chained, nullptr);
    EXPECT_GT(chained->at, firstEnd + 0.04f);
    EXPECT_NEAR(lockedUntil, firstEnd + 0.04f + 0.5f - 0.01f, 0.006f);
    EXPECT_FALSE(scene.screen->locked);
    EXPECT_EQ(scene.logic->voidCounter, 0);
}

struct LeafCase {
    const char* name;
    const char* board;
    int row;
    int column;
    int collected;
    std::vector<bool> hanging;  // after the shot
};

class LeafTest : public ::testing::TestWithParam<LeafCase> {
  protected:
    RulesScene scene;
};

// Only bursts in row 0 release the leaf above; an iced bubble there keeps it until it bursts.
TEST_P(LeafTest, LeavesAreReleasedByBurstsInRowZero) {
    const LeafCase& c = GetParam();
    scene.Load(c.board);
    scene.Shoot(scene.Colour(R), c.row, c.column);
    EXPECT_EQ(scene.state().CollectedLeaves, c.collected);
    std::vector<bool> hanging;
    for (const auto& leaf : scene.logic->leaves) hanging.push_back(static_cast<bool>(leaf));
    EXPECT_EQ(hanging, c.hanging);
    EXPECT_EQ(scene.SoundsNamed("Leaf"), static_cast<std::size_t>(c.collected));
}

INSTANTIATE_TEST_SUITE_P(Leaves, LeafTest,
                         ::testing::Values(LeafCase{"TopRowGroup",
                                                    R"(
        leaves: ^ ^ ^ ^
        r r . b
         g g g
    )",
                                                    0,
                                                    2,
                                                    3,
                                                    {false, false, false, true}},
                                           LeafCase{"GroupBelowRowZero",
                                                    R"(
        leaves: ^ ^ ^ ^
        b b b b
         r r .
    )",
                                                    2,
                                                    1,
                                                    0,
                                                    {true, true, true, true}},
                                           LeafCase{"IcedTopRowBubbleKeepsItsLeaf",
                                                    R"(
        leaves: ^ ^ ^ ^
        *r r . b
         g g g
    )",
                                                    0,
                                                    2,
                                                    2,
                                                    {true, false, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fish is counted once whether a blast takes it or it falls; falling, it flies off upward.
TEST_F(SpecialTest, FishIsCountedOnceAndFliesAwayWhenItFalls) {
    scene.Load(R"(
        b r r b
         r F .
    )");
    scene.Shoot(scene.Colour(R), 2, 0, 0.6f);
    EXPECT_EQ(scene.state().CollectedCollectables[CollectableBubbleType::Fish], 1);
    const auto* fish = scene.Find(1, 1);
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->falls);
}

}  // namespace
}  // namespace qy::test
