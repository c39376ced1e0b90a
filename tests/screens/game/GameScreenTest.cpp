/*
 * Boots the real game scene and follows a level from its intro to its win, continue, pause and
 * restart. GameSceneFixture loads the scene and runs the first frame; the tests then move time
 * forward in measured steps and inspect the screen's public state. Delays are checked from both
 * sides, once shortly before something is due and once shortly after, so changed timings in the
 * screen need changed steps here. Popups are mostly judged by the list of requests, which keeps
 * growing during a test. Expected numbers come from the level's own data where that data is tuned
 * content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/bubbles/Bubble.hpp"
#include "level/bubbles/Leaf.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/widgets/GoalItem.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "screens/game/LevelGoalsPopup.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

// Returns -1 for a key that was never written, so a test can tell "no stars stored" from a stored
// 0.
int Stored(const std::string& key) {
    return PlayerPrefs::GetInt(key, -1);
}

TEST(GameScreen, BuildsTheStoredLevelCentredUnderTheFittedCamera) {
    GameSceneFixture scene(2);
    ASSERT_NE(scene.screen, nullptr);
    GameScreen& s = *scene.screen;
    EXPECT_EQ(s.levelInfo.Number, 2);
    // Every authored bubble is in its cell at the cell's position.
    int placed = 0;
    // Rows may differ in width, so each row is asked for its own. Empty cells are skipped and not
    // counted.
    for (int r = 0; r < s.level.Rows; ++r)
        for (int c = 0; c < s.level.WidthOf(r); ++c)
            if (Bubble* b = s.level.GetTile(r, c)) {
                ++placed;
                EXPECT_EQ(b->Row, r);
                EXPECT_EQ(b->Column, c);
                Vector2 at =
                    s.tilePositions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                EXPECT_NEAR(b->transform().position().x, at.x, 1e-4f);
                EXPECT_NEAR(b->transform().position().y, at.y, 1e-4f);
            }
    // Without this count an empty board would pass, since the loop above would compare nothing.
    EXPECT_GT(placed, 20);
    // The board's width plus 2 % fills the screen's width.
    EXPECT_NEAR(s.maincamera->ViewRect().width, s.totalWidth * 1.02f, 1e-3f);
    // The top line stands 0.6 tile above row 0.
    ASSERT_TRUE(s.topLine);
    EXPECT_EQ(s.topLine->name(), "TopLine(Clone)");
    EXPECT_NEAR(s.topLine->transform().position().y, s.GetTopRowHeight() + s.tileHeight * 0.6f,
                1e-4f);
    EXPECT_EQ(s.BackgroundImage->sprite(), s.levelInfo.BackgroundSprite);
}

TEST(GameScreen, WithoutAChosenLevelTheScenePlaysItsOwn) {
    // With the default of 0 the fixture stores no chosen level, so the screen has to fall back to
    // its own LevelNum.
    GameSceneFixture scene;
    EXPECT_EQ(scene.screen->levelInfo.Number, scene.screen->LevelNum);
}

TEST(GameScreen, IntroThenGoalsPopupThenInput) {
    GameSceneFixture scene;
    GameScreen& s = *scene.screen;
    // The intro: interface hidden, input locked, the camera up at the top row.
    EXPECT_FALSE(s.canvas->gameObject().activeSelf());
    EXPECT_TRUE(s.IsInputLocked());
    EXPECT_GT(s.maincamera->transform().position().y, s.CameraStartPos.y + 1.0f);
    // The popup must not be asked for after 1.9 s but must be after 2.05 s, which places the end
    // of the intro at about 2 s without tying the test to one exact frame.
    scene.harness.RunFor(1.9f);
    EXPECT_FALSE(scene.Asked("Popups/LevelGoalsPopup"));
    scene.harness.RunFor(0.15f);
    // The camera is back and the goals popup opens with the level's goals.
    EXPECT_NEAR(s.maincamera->transform().position().y, s.CameraStartPos.y, 1e-4f);
    EXPECT_TRUE(scene.Asked("Popups/LevelGoalsPopup"));
    EXPECT_TRUE(s.canvas->gameObject().activeSelf());
    // The request is recorded first and the popup joins the stack some frames later, so the stack
    // is checked only after this wait.
    scene.harness.Frames(3);
    ASSERT_EQ(s.CurrentPopups.size(), 1u);
    auto* popup = s.CurrentPopups[0]->GetComponent<LevelGoalsPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->goalGroup->transform().childCount(),
              static_cast<int>(s.levelInfo.Goals.size()));
    auto* item = popup->goalGroup->transform().GetChild(0)->gameObject().GetComponent<GoalItem>();
    ASSERT_NE(item, nullptr);
    // A goal is a variant, and the generic lambda reads Amount from whichever kind the level lists
    // first.
    int amount = std::visit([](const auto& g) { return g.Amount; }, s.levelInfo.Goals[0]);
    EXPECT_EQ(item->amountText->text, std::to_string(amount));
    scene.harness.RunFor(0.1f);
    EXPECT_FALSE(s.IsInputLocked());
    // The popup still stands, so no shot yet; 1.5 s after it opened it closes and the rules
    // start the level.
    s.PlayerBubbles->NumBubblesLeft = 5;
    // Five bubbles are left and input is already unlocked, so it is the open popup that holds the
    // shot back.
    EXPECT_FALSE(s.CanPlayerShoot());
    EXPECT_FALSE(s.GameLogic->GameStarted());
    scene.harness.RunFor(1.5f);
    EXPECT_TRUE(s.GameLogic->GameStarted());
    scene.harness.RunFor(0.6f);
    EXPECT_TRUE(s.CurrentPopups.empty());
    EXPECT_TRUE(s.CanPlayerShoot());
    // Now the popup is gone and input is open, so having no bubbles is the one thing that changed
    // between the two answers.
    s.PlayerBubbles->NumBubblesLeft = 0;
    EXPECT_FALSE(s.CanPlayerShoot());
}

TEST(GameScreen, WinStoresStarsThatNeverGoDownAndTheBestScore) {
    struct Win {
        int score;
        int shown;
        int storedStars;  // -1: absent
        int storedScore;
    };
    // Scores placed around level 1's own thresholds, which are tuned content.
    GameSceneFixture scene(1);
    scene.SkipIntro();
    GameScreen& s = *scene.screen;
    const int one = s.levelInfo.Star1Score, two = s.levelInfo.Star2Score,
              three = s.levelInfo.Star3Score;
    // The table needs one + 10 to earn exactly one star. If the first two thresholds lay closer
    // together, that row would no longer test a worse win.
    ASSERT_LT(one + 10, two);
    // Each row builds on what the rows before it stored, so their order matters. After a win with
    // two stars, the third row shows 1 star but leaves 2 stars and the higher score in the store.
    // The last row does the same after a win with three stars.
    const std::vector<Win> wins = {
        {one - 10, 0, -1, one - 10},  // below the first star: no stars stored, the score still is
        {two, 2, 2, two},             // exactly the second threshold
        {one + 10, 1, 2, two},        // a worse win lowers nothing
        {three + 20, 3, 3, three + 20},
        {two, 2, 3, three + 20},
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(w.score);
        // Requests pile up over the rows, so each row compares the size with its own starting
        // count. Looking for the popup's name alone would find the one from an earlier win.
        std::size_t asked = s.popupRequests().size();
        s.GameLogic->GameState().Score = w.score;
        s.OpenWinPopupAsync();
        // The popup is due about 1 s after the win: no request may exist at 0.95 s, and exactly
        // one must at 1.05 s.
        scene.harness.RunFor(0.95f);
        EXPECT_EQ(s.popupRequests().size(), asked);
        scene.harness.RunFor(0.1f);
        ASSERT_EQ(s.popupRequests().size(), asked + 1);
        EXPECT_EQ(s.popupRequests().back(), "Popups/WinPopup");
        EXPECT_EQ(s.lastWinStars(), w.shown);
        EXPECT_EQ(Stored(PrefKeys::LevelStars(1)), w.storedStars);
        EXPECT_EQ(Stored(PrefKeys::LevelScore(1)), w.storedScore);
    }
}

TEST(GameScreen, WinMessageOpensTheWinPopup) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    // Sends the message instead of calling the screen, so this also proves that the screen listens
    // for it. The wait is the same 1.05 s as for a direct call.
    MessageCenter::SendMessage("Win");
    scene.harness.RunFor(1.05f);
    EXPECT_TRUE(scene.Asked("Popups/WinPopup"));
}

TEST(GameScreen, ContinuePriceDoublesWithEachOfferAndStartsOverOnRestart) {
    GameSceneFixture scene(1);
    GameScreen& s = *scene.screen;
    const int base = s.GameConfig.ExtraBubblesCost;
    struct Offer {
        int price;
        bool first;
    };
    // Plays one whole offer: wait out the delay of about half a second, check that the top canvas
    // appears with the popup, note the offer, and accept it. Continuing hides the canvas again,
    // which the next round relies on for its first check.
    auto offer = [&] {
        s.OpenOutOfBubblesPopupAsync();
        scene.harness.RunFor(0.45f);
        EXPECT_FALSE(s.TopCanvas->activeSelf());
        scene.harness.RunFor(0.1f);
        EXPECT_TRUE(s.TopCanvas->activeSelf());
        EXPECT_EQ(s.popupRequests().back(), "Popups/OutOfBubblesPopup");
        Offer o{s.lastContinueOffer().price, s.lastContinueOffer().first};
        s.OnGameContinued();
        EXPECT_FALSE(s.TopCanvas->activeSelf());
        return o;
    };
    // With a base of 100 the three offers would cost 100, 200 and 400, and only the first is
    // marked as first. The base is read from the configuration, so retuning the price does not
    // break the test.
    for (auto [price, first] :
         {Offer{base, true}, Offer{2 * base, false}, Offer{4 * base, false}}) {
        Offer o = offer();
        EXPECT_EQ(o.price, price);
        EXPECT_EQ(o.first, first);
    }
    // Restarting and setting up the level again must bring back both the base price and the first
    // mark.
    s.OnGameRestarted();
    s.InitializeLevel();
    Offer again = offer();
    EXPECT_EQ(again.price, base);
    EXPECT_TRUE(again.first);
}

TEST(GameScreen, RestartRebuildsTheBoardAndReplaysTheIntro) {
    GameSceneFixture scene(1);
    GameScreen& s = *scene.screen;
    scene.SkipIntro();
    Bubble* before = s.level.GetTile(0, 0);
    ASSERT_NE(before, nullptr);
    // Kept only to compare identities. The restart replaces the line, so this pointer must not be
    // followed afterwards.
    GameObject* oldLine = s.topLine.get();
    s.GameLogic->RestartGame();
    scene.harness.Frames(1);
    EXPECT_FALSE(s.topLine.get() == oldLine);
    ASSERT_NE(s.level.GetTile(0, 0), nullptr);
    // One copy of every board bubble: the old ones went back to their pools.
    int active = 0;
    // Searches all objects of the engine, not just the board. A bubble left active from the old
    // board would be counted here but not in the tiles, and the two sums would differ.
    for (const auto& object : scene.harness.engine().objects())
        if (object->activeInHierarchy() && object->GetComponent<Bubble>()) ++active;
    int onBoard = 0;
    for (auto& row : s.level.Tiles)
        for (Bubble* b : row) onBoard += b ? 1 : 0;
    EXPECT_EQ(active, onBoard);
    // After a restart the camera rests at its start position for a little over half a second
    // before the intro lifts it to the top again. Input is locked by then and must be free once
    // the intro has had its 2.2 s.
    scene.harness.RunFor(0.5f);
    EXPECT_NEAR(s.maincamera->transform().position().y, s.CameraStartPos.y, 1e-4f);
    scene.harness.RunFor(0.1f);
    EXPECT_TRUE(s.IsInputLocked());
    EXPECT_GT(s.maincamera->transform().position().y, s.CameraStartPos.y + 1.0f);
    scene.harness.RunFor(2.2f);
    EXPECT_FALSE(s.IsInputLocked());
}

TEST(GameScreen, PauseLocksInputReportsAndOpensThePausePopup) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    // Taps the button by its object name, so the way from the tap to the screen's handler is
    // tested too.
    EXPECT_TRUE(scene.harness.TapObject("PauseButton"));
    scene.harness.RunFor(0.3f);
    EXPECT_TRUE(scene.screen->IsInputLocked());
    EXPECT_TRUE(scene.Asked("Popups/PausePopup"));
    EXPECT_TRUE(GameHarness::LogContains("a_gq_stop"));
}

TEST(GameScreen, ShakePushesOnlyTheNeighbouringColumnsAndComesBack) {
    GameSceneFixture scene(1);
    scene.SkipIntro();
    GameScreen& s = *scene.screen;
    // The shot sits in row 2, column 4, so in row 1 only columns 3 to 5 may move.
    Bubble& shot = *s.level.GetTile(2, 4);
    auto picture = [&](int c) {
        // The push moves the bubble's first child, its picture, so that child's local position is
        // what the test measures.
        return s.level.GetTile(1, c)->transform().GetChild(0)->localPosition();
    };
    Vector2 rest[9];
    // Resting positions are noted first because the pictures need not sit at zero.
    for (int c = 0; c < 9; ++c) rest[c] = picture(c);
    s.MoveNeighbours(shot, 1, 0.2f);
    s.MoveNeighbours(shot, -1, 0.2f);            // off the board: nothing
    s.MoveNeighbours(shot, s.level.Rows, 0.2f);  // likewise
    // Catches the pictures partway through the shake, when they are displaced by about the full
    // 0.2; they are back at rest by the last check.
    scene.harness.RunFor(0.08f);
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(c);
        float moved = (picture(c) - rest[c]).magnitude();
        if (c >= 3 && c <= 5) {
            EXPECT_NEAR(moved, 0.2f, 0.02f);
            // Away from the shot: row 1 is above it.
            EXPECT_GT(picture(c).y, rest[c].y);
        } else {
            EXPECT_FLOAT_EQ(moved, 0.0f);
        }
    }
    bool done = false;
    // Also shakes a single bubble in a given direction, to see that the callback runs when its 0.2
    // s are over. By then the pushed row must have settled as well.
    s.ShakeBubble(*s.level.GetTile(0, 0), {1.0f, 0.0f}, 0.2f, [&] { done = true; });
    scene.harness.RunFor(0.25f);
    EXPECT_TRUE(done);
    for (int c = 0; c < 9; ++c) EXPECT_NEAR((picture(c) - rest[c]).magnitude(), 0.0f, 1e-4f);
}

TEST(GameScreen, LeavesHangOnlyOverTheColumnsRow0Fills) {
    GameSceneFixture scene(1);
    GameScreen& s = *scene.screen;
    // Level 1 has no leaves goal.
    EXPECT_TRUE(s.leaves.empty());
    // The old board is taken down before the level data is changed and built again by hand. The
    // added goal matters, as the check above shows that a level without it has no leaves.
    s.OnGameRestarted();
    s.levelInfo.Goals.push_back(CollectLeavesGoal{2});
    // Row 0 is emptied and then filled at columns 0 and 2 only, which leaves a gap at column 1 and
    // nothing from column 3 on.
    for (auto& tile : s.levelInfo.Tiles[0].Tiles) tile = TileEntry{};
    s.levelInfo.Tiles[0].Tiles[0] =
        TileEntry{TileInfo{BubbleTileInfo{ColorBubbleType::Red, CoverType::None}}};
    s.levelInfo.Tiles[0].Tiles[2] =
        TileEntry{TileInfo{BubbleTileInfo{ColorBubbleType::Blue, CoverType::None}}};
    s.level = Level(s.levelInfo.Rows, s.levelInfo.Columns);
    s.CreateLevel();
    // The list keeps one entry per column, with an empty reference over a gap, so an index into it
    // is also the column number.
    ASSERT_EQ(s.leaves.size(), static_cast<std::size_t>(s.levelInfo.Columns));
    EXPECT_TRUE(s.leaves[0]);
    EXPECT_FALSE(s.leaves[1]);
    EXPECT_TRUE(s.leaves[2]);
    for (std::size_t c = 3; c < s.leaves.size(); ++c) EXPECT_FALSE(s.leaves[c]);
    // A leaf stands over its column's centre, one tile height above row 0.
    EXPECT_NEAR(s.leaves[2]->transform().position().x, s.tilePositions[0][2].x, 1e-4f);
    EXPECT_NEAR(s.leaves[2]->transform().position().y, s.GetTopRowHeight() + s.tileHeight, 1e-4f);
}

}  // namespace
}  // namespace qy::test
