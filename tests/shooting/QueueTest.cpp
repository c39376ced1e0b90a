/*
 * Checks how the bubble queue hands out, swaps, refills and counts shots, including special
 * bubbles, continues and the throw of leftover shots after a win. A normal round has two halves
 * that must come in order: a shot takes the launcher bubble and lowers the count, then the
 * "MoveNextBubble" message moves the next bubble in and creates a new one. The tests send that
 * message themselves and run frames until the movement is done. Several set queue or screen fields
 * directly to reach a state without playing up to it.
 */
#include <gtest/gtest.h>

#include "level/bubbles/ColorBubble.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/tween/Tweens.hpp"
#include "services/AnalyticsManager.hpp"
#include "tests/shooting/ShootingScene.hpp"

namespace qy::test {
namespace {

// All stands for a null pointer as well as for a bubble without a ColorBubble, so a comparison
// with a real colour fails instead of crashing.
ColorBubbleType TypeOf(Bubble* bubble) {
    auto* colour = bubble ? bubble->GetComponent<ColorBubble>() : nullptr;
    return colour ? colour->Type : ColorBubbleType::All;
}

class QueueTest : public ::testing::Test {
  protected:
    ShootingScene scene;
    MessageCount wins;

    // The default board is all yellow, which makes the colour of a bubble drawn from it
    // predictable; the continue tests rely on that. The listener is added last, so it counts only
    // wins sent after the level has started.
    void Start(int shots, std::vector<std::string> board = {"YYYYYYYYYYY", "YYYYYYYYYY"}) {
        scene.Board(board);
        scene.harness.Frames(1);
        scene.StartLevel(shots);
        MessageCenter::AddMsgListener("Win", &wins, &MessageCount::On);
    }

    // A shot as the shooter hands it over. It flies down and away, so the rules never see it
    // land and the test plays the board's part.
    void Shoot() {
        Vector2 at = scene.queue->PrimarySlot();
        scene.queue->ShootBubble({0.0f, -1.0f}, at, false, {0.0f, -30.0f});
    }

    // What the board scroll does once the board has settled after a shot.
    void Settle() {
        MessageCenter::SendMessage("MoveNextBubble");
        scene.harness.RunFor(0.6f);
    }
};

TEST_F(QueueTest, TheFirstTwoBubblesComeFromTheBoardsColoursIntoBothSlots) {
    Start(10, {"RBRBRBRBRBR", "BRBRBRBRBR"});
    ASSERT_NE(scene.Primary(), nullptr);
    ASSERT_NE(scene.Secondary(), nullptr);
    EXPECT_EQ(scene.Current(), scene.Primary());
    EXPECT_LT(
        Vector2::Distance(scene.Primary()->transform().position(), scene.queue->PrimarySlot()),
        1e-3f);
    EXPECT_LT(
        Vector2::Distance(scene.Secondary()->transform().position(), scene.queue->SecondarySlot()),
        1e-3f);
    EXPECT_LT(Vector2::Distance(scene.shooter->transform().position(), scene.queue->PrimarySlot()),
              1e-3f);
    for (Bubble* b : {scene.Primary(), scene.Secondary()}) {
        ColorBubbleType t = TypeOf(b);
        EXPECT_TRUE(t == ColorBubbleType::Red || t == ColorBubbleType::Blue ||
                    t == ColorBubbleType::Green);
    }
    EXPECT_EQ(scene.countText->text, "10");
}

// The next bubble's colour is taken off the board before the refill: the refill moves it in,
// finds its colour missing and replaces it, and the new next bubble takes a colour that is
// still on the board.
TEST_F(QueueTest, RefillMovesTheNextBubbleInAndReplacesAColourGoneFromTheBoard) {
    Start(10, {"RYRYRYRYRYR", "YRYRYRYRYR"});
    Bubble* next = scene.Secondary();
    ColorBubbleType gone = TypeOf(next);
    // With only two colours on the board, removing the next bubble's colour leaves exactly one, so
    // the replacement colours can be checked exactly although the first draw may be either. If the
    // next bubble is red, every red tile goes and kept is yellow.
    ColorBubbleType kept =
        gone == ColorBubbleType::Red ? ColorBubbleType::Yellow : ColorBubbleType::Red;
    for (auto& row : scene.level.Tiles)
        for (Bubble*& b : row)
            if (b && TypeOf(b) == gone) {
                b->gameObject().SetActive(false);
                b = nullptr;
            }
    scene.harness.Frames(1);
    Shoot();
    EXPECT_EQ(scene.Current(), nullptr);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 9);
    Settle();
    ASSERT_NE(scene.Primary(), nullptr);
    EXPECT_NE(scene.Primary(), next);
    EXPECT_FALSE(next->gameObject().activeSelf());
    EXPECT_EQ(TypeOf(scene.Primary()), kept);
    EXPECT_EQ(scene.Current(), scene.Primary());
    EXPECT_EQ(TypeOf(scene.Secondary()), kept);
    EXPECT_LT(
        Vector2::Distance(scene.Secondary()->transform().position(), scene.queue->SecondarySlot()),
        1e-3f);
    EXPECT_FALSE(scene.queue->spawningNextBubbles());
    EXPECT_FALSE(scene.queue->ISChangingBubble);
    EXPECT_TRUE(scene.shooter->CanChangeRayColor);
    EXPECT_FALSE(scene.screen->locked);
    EXPECT_TRUE(scene.shooter->CanInput);
}

TEST_F(QueueTest, ALauncherColourStillOnTheBoardStays) {
    Start(10, {"RBGRBGRBGRB", "GRBGRBGRBG"});
    Bubble* next = scene.Secondary();
    ColorBubbleType colour = TypeOf(next);
    Shoot();
    Settle();
    EXPECT_EQ(scene.Primary(), next);
    EXPECT_EQ(TypeOf(scene.Primary()), colour);
}

TEST_F(QueueTest, ASecondMoveNextBubbleForTheSameShotOnlyUnlocks) {
    Start(10);
    Shoot();
    Settle();
    Bubble* loaded = scene.Primary();
    // Set by hand, because the first refill has already unlocked the input and the effect of the
    // second message would not show otherwise.
    scene.screen->locked = true;
    scene.shooter->CanInput = false;
    Settle();
    EXPECT_EQ(scene.Primary(), loaded);
    EXPECT_FALSE(scene.screen->locked);
    EXPECT_TRUE(scene.shooter->CanInput);
}

TEST_F(QueueTest, WithOneShotLeftTheNextSlotStaysEmptyAndAddBubblesFillsIt) {
    // Two shots less one leaves a single bubble, and the refill moves that one into the launcher,
    // so no further bubble is due for the next slot.
    Start(2);
    Shoot();
    Settle();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 1);
    // The next-bubble reference still names the bubble now in the launcher.
    EXPECT_EQ(scene.Secondary(), scene.Primary());
    // Both references name the same bubble, so a wrongly accepted swap would not show in them; the
    // position is compared instead.
    Vector2 before = scene.Primary()->transform().position();
    scene.queue->SwapBubbles();
    scene.harness.RunFor(0.4f);
    EXPECT_EQ(scene.Primary()->transform().position(), before);
    // 1 + 5 gives 6 shots, so a next bubble is needed again and is created at once, without
    // waiting for a refill.
    scene.queue->AddBubbles(5);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 6);
    EXPECT_EQ(scene.countText->text, "6");
    ASSERT_NE(scene.Secondary(), nullptr);
    EXPECT_NE(scene.Secondary(), scene.Primary());
    EXPECT_LT(
        Vector2::Distance(scene.Secondary()->transform().position(), scene.queue->SecondarySlot()),
        1e-3f);
}

TEST_F(QueueTest, TheLastShotEmptiesTheLauncherAndNothingIsLoadedAfterIt) {
    Start(1);
    Bubble* fired = scene.Current();
    Shoot();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 0);
    EXPECT_FALSE(scene.queue->HasBubblesLeftToShoot());
    EXPECT_EQ(scene.countText->text, "0");
    Settle();
    EXPECT_FALSE(scene.queue->HasBubblesLeftToShoot());
    // The bubble just fired stays where its flight took it.
    EXPECT_TRUE(fired->shooting());
}

TEST_F(QueueTest, AShotIsRefusedWithoutABubbleDuringASwapWhileLockedOrAfterTheEnd) {
    Start(10);
    // Each cause is undone before the following one is set, so each refusal has a single reason.
    // The swap comes last and no frame runs after it, so the exchange is still under way when the
    // shot is tried.
    scene.screen->locked = true;
    Shoot();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    scene.screen->locked = false;
    scene.queue->OnGameEnded();
    Shoot();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    scene.queue->GameEnded = false;
    scene.queue->SwapBubbles();
    Shoot();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
}

TEST_F(QueueTest, SwapExchangesLauncherAndNextAndKeepsTheCount) {
    Start(10);
    Bubble* a = scene.Primary();
    Bubble* b = scene.Secondary();
    std::size_t sounds = scene.SoundsNamed("Bubble");
    scene.harness.TapObject("SwapIcon");
    scene.harness.RunFor(0.4f);
    EXPECT_EQ(scene.Primary(), b);
    EXPECT_EQ(scene.Secondary(), a);
    EXPECT_EQ(scene.Current(), b);
    EXPECT_LT(Vector2::Distance(b->transform().position(), scene.queue->PrimarySlot()), 1e-3f);
    EXPECT_LT(Vector2::Distance(a->transform().position(), scene.queue->SecondarySlot()), 1e-3f);
    EXPECT_EQ(scene.SoundsNamed("Bubble"), sounds + 1);
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    // Tapping the next bubble itself swaps too.
    scene.harness.Press(scene.ToScreen(scene.Secondary()->transform().position()));
    scene.harness.Release();
    scene.harness.RunFor(0.4f);
    EXPECT_EQ(scene.Primary(), a);
}

// Each value is one state that must block a swap by itself while everything else would allow it.
enum class Refusal { OneShot, Swapping, Refilling, Changing, Locked, NoNext, Special, WinThrows };

class SwapRefusalTest : public QueueTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SwapRefusalTest, TheSwapIsRefused) {
    Start(10);
    PlayerBubbles& q = *scene.queue;
    switch (GetParam()) {
        case Refusal::OneShot:
            q.NumBubblesLeft = 1;
            break;
        case Refusal::Swapping:
            q.SwapBubbles();
            break;
        case Refusal::Refilling:
            // The message starts the refill and only one frame passes before the swap is tried, so
            // the attempt falls into the middle of it.
            Shoot();
            MessageCenter::SendMessage("MoveNextBubble");
            break;
        case Refusal::Changing:
            q.ISChangingBubble = true;
            break;
        case Refusal::Locked:
            scene.screen->locked = true;
            break;
        case Refusal::NoNext:
            q.secondaryBubble = {};
            break;
        case Refusal::Special:
            q.IsSpecialBubbleActive = true;
            break;
        case Refusal::WinThrows:
            q.isPlayingEndGameSequence = true;
            break;
    }
    // Both values are read after the state has been set up, because the Swapping case has itself
    // made an accepted swap, with its sound. What counts is that the second attempt adds nothing.
    Bubble* primary = scene.Primary();
    std::size_t sounds = scene.SoundsNamed("Bubble");
    scene.harness.Frames(1);
    q.SwapBubbles();
    EXPECT_EQ(scene.SoundsNamed("Bubble"), sounds);
    EXPECT_EQ(scene.Primary(), primary);
}

INSTANTIATE_TEST_SUITE_P(States, SwapRefusalTest,
                         ::testing::Values(Refusal::OneShot, Refusal::Swapping, Refusal::Refilling,
                                           Refusal::Changing, Refusal::Locked, Refusal::NoNext,
                                           Refusal::Special, Refusal::WinThrows));

TEST_F(QueueTest, SpecialChangeSwapsEvenWhenASwapWouldBeRefused) {
    Start(10);
    Bubble* a = scene.Primary();
    Bubble* b = scene.Secondary();
    // The lock would stop SwapBubbles, as the refusal cases show, so a swap here proves that the
    // message takes a path around that check.
    scene.screen->locked = true;
    MessageCenter::SendMessage("SpecialChange");
    scene.harness.RunFor(0.4f);
    EXPECT_EQ(scene.Primary(), b);
    EXPECT_EQ(scene.Secondary(), a);
}

TEST_F(QueueTest, TheTwentiethStarChargesTheOrbAndItsTapLaysTheEnergyBubbleOver) {
    Start(10);
    GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    // The frames after the loop give the stars time to count before the level is read. Nineteen
    // must leave it below 1 and the twentieth must bring it to exactly 1.
    for (int i = 0; i < 19; ++i) scene.stars->BirthStar({0.0f, -8.0f});
    scene.harness.RunFor(0.8f);
    EXPECT_LT(scene.queue->energyOrbFillLevel, 1.0f);
    EXPECT_FALSE(scene.charged->activeSelf());
    scene.stars->BirthStar({0.0f, -8.0f});
    scene.harness.RunFor(0.5f);
    EXPECT_EQ(scene.queue->energyOrbFillLevel, 1.0f);
    // Visible 0.1 s later; a tap on the spot meanwhile does nothing.
    EXPECT_FALSE(scene.charged->activeSelf());
    scene.harness.RunFor(0.12f);
    EXPECT_TRUE(scene.charged->activeSelf());
    EXPECT_FALSE(scene.orb->activeSelf());

    Bubble* primary = scene.Primary();
    // The tap spends the charge: the fill drops to 0, the charged orb gives way to the plain one,
    // and the energy bubble becomes the current bubble while the launcher bubble stays below it
    // with its collider off.
    ASSERT_TRUE(scene.harness.TapObject("LoadAlready"));
    EXPECT_TRUE(scene.queue->IsSpecialBubbleActive);
    EXPECT_EQ(scene.queue->energyOrbFillLevel, 0.0f);
    EXPECT_FALSE(scene.charged->activeSelf());
    EXPECT_TRUE(scene.orb->activeSelf());
    ASSERT_NE(scene.Current(), nullptr);
    EXPECT_NE(scene.Current(), primary);
    EXPECT_FALSE(primary->circleCollider()->enabled());
    EXPECT_TRUE(GameHarness::LogContains("a_gq_dj_A"));
    scene.harness.RunFor(0.3f);
    EXPECT_LT(
        Vector2::Distance(scene.Current()->transform().position(), scene.queue->PrimarySlot()),
        1e-3f);

    // The special shot keeps the count, and the same launcher bubble is back afterwards.
    Shoot();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    // Called by hand after the shot and before the refill message, so that Settle brings back the
    // covered launcher bubble instead of moving the next one in.
    scene.queue->OnSpecialBubbleShot();
    Settle();
    EXPECT_EQ(scene.Primary(), primary);
    EXPECT_EQ(scene.Current(), primary);
    EXPECT_TRUE(primary->circleCollider()->enabled());
    EXPECT_FALSE(scene.queue->IsSpecialBubbleActive);
}

TEST_F(QueueTest, AnUnchargedOrbGivesNoEnergyBubble) {
    Start(10);
    // Hands the charged orb to the input handler directly, so the refusal has to come from the
    // queue and not from a tap that finds no target.
    scene.queue->ProcessInput(scene.charged);
    EXPECT_FALSE(scene.queue->IsSpecialBubbleActive);
    EXPECT_EQ(scene.Current(), scene.Primary());
}

TEST_F(QueueTest, APurchasedBoosterBubbleLiesOverTheLauncherAndCostsNoShot) {
    Start(10);
    Bubble* primary = scene.Primary();
    scene.queue->CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType::HorizontalBomb);
    ASSERT_NE(scene.Current(), primary);
    EXPECT_EQ(scene.Current()->transform().position(), primary->transform().position());
    Shoot();
    EXPECT_EQ(scene.queue->NumBubblesLeft, 10);
    scene.queue->OnSpecialBubbleShot();
    Settle();
    EXPECT_EQ(scene.Current(), primary);
    // Super aim is the shooter's, not a bubble: the queue is left as it is.
    scene.queue->CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType::SuperAim);
    EXPECT_FALSE(scene.queue->IsSpecialBubbleActive);
    EXPECT_EQ(scene.Current(), primary);
}

// shots is the number granted by the continue; warning tells whether the low-count warning must be
// running afterwards, which the cases expect for 3 and not for 5.
struct ContinueCase {
    int shots;
    bool warning;
};

class ContinueTest : public QueueTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, AContinueLoadsTwoBoardColouredBubblesAndSetsTheWarning) {
    Start(1);
    Shoot();
    scene.queue->OnGameEnded();
    // Starts the warning first, so the five-shot case proves that a continue stops a running one,
    // not just that none begins.
    scene.queue->Dcolor();
    ASSERT_TRUE(Tweens::IsTweening("docolor"));
    scene.shooter->CanInput = false;
    scene.queue->OnGameContinued(GetParam().shots);
    scene.harness.Frames(1);
    EXPECT_FALSE(scene.queue->GameEnded);
    EXPECT_TRUE(scene.shooter->CanInput);
    EXPECT_EQ(scene.queue->NumBubblesLeft, GetParam().shots);
    EXPECT_EQ(scene.countText->text, std::to_string(GetParam().shots));
    EXPECT_EQ(Tweens::IsTweening("docolor"), GetParam().warning);
    EXPECT_EQ(Tweens::IsTweening("doscale"), GetParam().warning);
    EXPECT_EQ(TypeOf(scene.Primary()), ColorBubbleType::Yellow);
    EXPECT_EQ(TypeOf(scene.Secondary()), ColorBubbleType::Yellow);
    EXPECT_EQ(scene.Current(), scene.Primary());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContinueTest,
                         ::testing::Values(ContinueCase{5, false}, ContinueCase{3, true}));

TEST_F(QueueTest, TheWarningStartsOneAndAHalfSecondsAfterAShotThatLeavesThreeOrFewer) {
    // Four shots less one leaves three, the highest count that brings the warning. The checks at
    // 1.4 s and 1.6 s bracket its start.
    Start(4);
    scene.countText->color = Color::FromRgba8(10, 20, 30, 255);
    scene.queue->startcolor = scene.countText->color;
    Shoot();
    scene.harness.RunFor(1.4f);
    EXPECT_FALSE(Tweens::IsTweening("docolor"));
    scene.harness.RunFor(0.2f);
    EXPECT_TRUE(Tweens::IsTweening("docolor"));
    scene.harness.RunFor(0.5f);
    MessageCenter::SendMessage("ResetTxt");
    EXPECT_FALSE(Tweens::IsTweening("docolor"));
    EXPECT_EQ(scene.countText->color.r, scene.queue->startcolor.r);
    EXPECT_EQ(scene.countText->transform().parent()->localScale().x, 1.0f);
}

// shots is the count left at the win and current tells whether a bubble is still loaded. thrown is
// the expected number of "Shoot" sounds, and winAtOnce tells whether "Win" has already been sent
// 0.85 s into the sequence.
struct WinCase {
    int shots;
    bool current;
    int thrown;
    bool winAtOnce;
};

class WinThrowTest : public QueueTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinThrowTest, EveryShotLeftIsThrownAndWinFollowsTheLast) {
    // The level is not started with zero shots: that case starts with one and fires it, which
    // leaves the launcher empty as well.
    Start(GetParam().shots > 0 ? GetParam().shots : 1);
    if (GetParam().shots == 0) Shoot();
    if (!GetParam().current && GetParam().shots > 0) {
        scene.queue->currentBubble = {};
    }
    scene.queue->NumBubblesLeft = GetParam().shots;
    std::size_t before = scene.SoundsNamed("Shoot");
    scene.queue->PlayEndOfGameSequence();
    EXPECT_TRUE(scene.queue->IsPlayingEndGameSequence());
    scene.harness.RunFor(0.85f);
    EXPECT_EQ(wins.count, GetParam().winAtOnce ? 1 : 0);
    // The wait grows with the throws: five get 0.1 * 5 + 0.1 = 0.6 s, which together with the
    // first 0.85 s makes 1.45 s.
    scene.harness.RunFor(0.1f * static_cast<float>(GetParam().thrown) + 0.1f);
    EXPECT_EQ(static_cast<int>(scene.SoundsNamed("Shoot") - before), GetParam().thrown);
    scene.harness.RunFor(0.6f);
    // Still exactly one after the longer wait, so the cases that win early do not send it again
    // after the last throw.
    EXPECT_EQ(wins.count, 1);
    EXPECT_FALSE(scene.queue->IsPlayingEndGameSequence());
    EXPECT_EQ(scene.screen->bannerCloses, 1);
    EXPECT_EQ(scene.countText->text, "0");
}

INSTANTIATE_TEST_SUITE_P(Shots, WinThrowTest,
                         ::testing::Values(WinCase{2, true, 2, true}, WinCase{5, false, 5, false},
                                           WinCase{5, true, 5, false}, WinCase{1, true, 1, false},
                                           WinCase{0, false, 0, true}));

TEST_F(QueueTest, TheStopEffectShowsWhereTheShotFirstBurstsForOneSecond) {
    Start(10);
    GameObject* effect = GameObject::Create("Stop");
    effect->SetActive(false);
    scene.queue->ShowStopBubbleobj = effect;
    scene.queue->ShowStopBubble({1.0f, 2.0f});
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform().position(), (Vector2{1.0f, 2.0f}));
    // Slightly over the one second, so the frame that hides the effect has run.
    scene.harness.RunFor(1.05f);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace qy::test
