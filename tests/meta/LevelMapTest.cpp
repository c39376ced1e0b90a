/*
 * Checks the level map by opening it in a simulated game and comparing its buttons, avatar,
 * scrolling and popups with the progress in the store. A test that brings its own levels creates
 * the LongMapContent before the GameHarness, so the content also outlives the harness. Stored
 * progress is set after the harness exists and before OpenMap, since the states checked are those
 * the map shows on opening. Tests then act through taps, keys or direct calls and let game time
 * pass before looking at the result. The list of offered levels and the layout arithmetic are also
 * tested without a harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "meta/CurrentLevelBtn.hpp"
#include "meta/LevelAvatar.hpp"
#include "meta/LevelMapLayout.hpp"
#include "meta/MapProgress.hpp"
#include "meta/StartGamePopup.hpp"
#include "platform/input/InputState.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/meta/MapFixture.hpp"

namespace qy {
namespace {

using State = LevelButton::State;

Vector2 AvatarPosition(LevelScreen& map) {
    return RectTransform::Of(map.avatar()->gameObject()).anchoredPosition;
}
// The spot where the avatar should rest for a level: the button's anchored position raised by
// kAvatarRise. It is compared directly with AvatarPosition, so both objects must be anchored in
// the same coordinate space.
Vector2 AboveButton(int level) {
    Vector2 p = RectTransform::Of(test::ButtonOf(level)->gameObject()).anchoredPosition;
    return {p.x, p.y + LevelScreen::kAvatarRise};
}
// True only when the whole height of the object lies between the screen's edges; a button cut off
// at the top or bottom fails. The horizontal position is not looked at, because the map scrolls
// vertically.
bool OnScreen(GameObject& obj, test::GameHarness& h) {
    Rect r = RectTransform::Of(obj).screenRect();
    float height = static_cast<float>(h.engine().screenHeight());
    return r.y >= 0.0f && r.y + r.height <= height;
}

// No LongMapContent here, so the levels installed with the game are used. The expected list comes
// from PlayableLevels itself: the test pins the agreement between map and list, not a fixed number
// of levels.
TEST(LevelMapTest, TheShippedLevelsEachGetOneButton) {
    test::GameHarness harness;
    LevelScreen& map = test::OpenMap(harness);
    std::vector<int> playable = MapProgress::PlayableLevels();
    ASSERT_FALSE(playable.empty());
    EXPECT_EQ(map.levelNumbers(), playable);
    EXPECT_EQ(map.buttons().size(), playable.size());
    for (int n : playable) EXPECT_NE(test::ButtonOf(n), nullptr) << n;
}

TEST(LevelMapTest, AFreshStoreOpensAtLevelOneWithTheRestLocked) {
    test::LongMapContent content(12);
    test::GameHarness harness;
    LevelScreen& map = test::OpenMap(harness);
    ASSERT_EQ(map.buttons().size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        LevelButton* b = test::ButtonOf(n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->state(), n == 1 ? State::Current : State::Locked) << n;
        EXPECT_EQ(b->aperture->activeSelf(), n == 1) << n;
        EXPECT_EQ(b->litStars(), 0) << n;
    }
    EXPECT_EQ(map.LevelButton->numLevelText->text, "Level 1");
    EXPECT_TRUE(OnScreen(test::ButtonOf(1)->gameObject(), harness));
    // No walk: the avatar is on level 1 and bobbing from the first frame.
    EXPECT_TRUE(map.avatar()->floating);
    EXPECT_NEAR(AvatarPosition(map).x, AboveButton(1).x, 0.01f);
    // The bob moves the avatar up and down, so y gets a tolerance of 2 units while x must match
    // almost exactly.
    EXPECT_NEAR(AvatarPosition(map).y, AboveButton(1).y, 2.0f);
    EXPECT_TRUE(map.scrollRect->vertical);
}

// Won levels show their stars (a win stored with 0 stars shows all three); the first level
// not won is current; with every level won the last one is the shortcut's.
TEST(LevelMapTest, StoredProgressDecidesEachButton) {
    struct Case {
        int nextLevel;
        std::vector<int> stars;  // stored for levels 1, 2, ...
        std::vector<State> states;
        std::vector<int> lit;
        const char* shortcut;
    };
    // In the second case next level 3 makes levels 1 and 2 played: level 1 shows its 2 stars,
    // level 2 its stored 0 as 3, and level 3 is current. In the third, next level 5 lies past the
    // 4 levels, so no button is current and the shortcut stays at level 4.
    const std::vector<Case> cases = {
        {2,
         {1},
         {State::Played, State::Current, State::Locked, State::Locked},
         {1, 0, 0, 0},
         "Level 2"},
        {3,
         {2, 0},
         {State::Played, State::Played, State::Current, State::Locked},
         {2, 3, 0, 0},
         "Level 3"},
        {5,
         {3, 1, 2, 3},
         {State::Played, State::Played, State::Played, State::Played},
         {3, 1, 2, 3},
         "Level 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut);
        test::LongMapContent content(4);
        test::GameHarness harness;
        test::SetInt(PrefKeys::NextLevel, c.nextLevel);
        // Star keys count levels from 1 while the vector counts from 0. Levels beyond the vector
        // get no stored entry.
        for (size_t i = 0; i < c.stars.size(); ++i)
            PlayerPrefs::SetInt(PrefKeys::LevelStars(static_cast<int>(i) + 1), c.stars[i]);
        LevelScreen& map = test::OpenMap(harness);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(test::ButtonOf(n)->state(), c.states[static_cast<size_t>(n - 1)]) << n;
            EXPECT_EQ(test::ButtonOf(n)->litStars(), c.lit[static_cast<size_t>(n - 1)]) << n;
        }
        EXPECT_EQ(map.LevelButton->numLevelText->text, c.shortcut);
    }
}

// After the win that opened level 2 the avatar waits on level 1, walks to level 2 and only
// then may the map be scrolled; every visit repeats the walk until the next win.
TEST(LevelMapTest, WinningLevelOneWalksTheAvatarToLevelTwo) {
    test::LongMapContent content(6);
    test::GameHarness harness;
    test::SetInt(PrefKeys::NextLevel, 2);
    test::SetInt(PrefKeys::UnlockedNextLevel, 1);
    test::SetInt(PrefKeys::LastSelectedLevel, 1);
    PlayerPrefs::SetInt(PrefKeys::LevelStars(1), 3);
    // Nothing is won between the two visits, so the second must find the store still asking for
    // the walk. Opening the map or finishing the walk may not clear that.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        LevelScreen& map = test::OpenMap(harness);
        EXPECT_EQ(test::ButtonOf(1)->state(), State::Played);
        EXPECT_EQ(test::ButtonOf(1)->litStars(), 3);
        EXPECT_EQ(test::ButtonOf(2)->state(), State::Current);
        EXPECT_FALSE(map.scrollRect->vertical);
        // At 0.4 s the avatar must still stand on level 1, without a bob, hence the 0.01
        // tolerance. By 1.4 s it has arrived and is floating, so the y check there allows 3 units.
        harness.RunFor(0.4f);
        EXPECT_NEAR(AvatarPosition(map).y, AboveButton(1).y, 0.01f);
        harness.RunFor(1.0f);
        EXPECT_NEAR(AvatarPosition(map).x, AboveButton(2).x, 0.5f);
        EXPECT_NEAR(AvatarPosition(map).y, AboveButton(2).y, 3.0f);
        EXPECT_TRUE(map.avatar()->floating);
        EXPECT_TRUE(map.scrollRect->vertical);
    }
}

TEST(LevelMapTest, TheShortcutStartsTheFrontierLevel) {
    struct Case {
        int nextLevel;
        int expected;
    };
    // A stored next level of 99 on a 30-level map must come down to 30. The starting offset is the
    // end far from the target: level 30 is near the top, so the map goes to maxOffset, while level
    // 17 starts from offset 0, the top.
    for (Case c : {Case{17, 17}, Case{99, 30}}) {
        SCOPED_TRACE(c.nextLevel);
        test::LongMapContent content(30);
        test::GameHarness harness;
        test::SetInt(PrefKeys::NextLevel, c.nextLevel);
        LevelScreen& map = test::OpenMap(harness);
        // Look somewhere else first, so the shortcut has to bring the level back.
        map.scrollRect->SetContentOffset(c.expected > 20 ? map.scrollRect->maxOffset() : 0.0f);
        harness.Frames(2);
        ASSERT_TRUE(harness.TapObject("CurrentLevelButton"));
        harness.RunFor(1.5f);
        GameObject* popup = GameObject::Find("StartGamePopup(Clone)");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetComponent<StartGamePopup>()->numLevel, c.expected);
        EXPECT_EQ(popup->GetComponent<StartGamePopup>()->levelText->text,
                  "Level " + std::to_string(c.expected));
        EXPECT_TRUE(OnScreen(test::ButtonOf(c.expected)->gameObject(), harness));
        ASSERT_FALSE(harness.analytics().events.empty());
        // The last event recorded must be the one for this start, carrying the level number as
        // text.
        EXPECT_EQ(harness.analytics().events.back().name, "a_gq");
        EXPECT_EQ(harness.analytics().events.back().value, std::to_string(c.expected));
    }
}

TEST(LevelMapTest, ALevelWhoseFileFailsTheCheckIsNotOffered) {
    test::LongMapContent content(5);
    content.Break(3);
    test::GameHarness harness;
    LevelScreen& map = test::OpenMap(harness);
    // The remaining levels keep their own numbers; 4 does not move up to fill the gap left by 3.
    EXPECT_EQ(map.levelNumbers(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(test::ButtonOf(3), nullptr);
    // Asked for anyway (a stale shortcut), the broken level opens nothing.
    map.PickLevel(3);
    // Popups take time to appear, so the absence of one means something only after this wait.
    harness.RunFor(0.5f);
    EXPECT_EQ(GameObject::Find("StartGamePopup(Clone)"), nullptr);
}

// The map keeps what it found out about each level between visits, but a level file or a
// bubble list written since (a designer's tool in the same run) is read again.
TEST(LevelMapTest, TheLevelsOfferedFollowChangesToTheContent) {
    // The steps build on one another within one run, so a result remembered from an earlier call
    // would show up as a wrong list in the next.
    test::LongMapContent content(4);
    using Levels = std::vector<int>;
    EXPECT_EQ(MapProgress::PlayableLevels(), (Levels{1, 2, 3, 4}));
    content.Break(2);
    EXPECT_EQ(MapProgress::PlayableLevels(), (Levels{1, 3, 4})) << "a level broken since";
    content.Repair(2);
    EXPECT_EQ(MapProgress::PlayableLevels(), (Levels{1, 2, 3, 4})) << "mended";
    // A bubble list that serves only three levels leaves the fourth out.
    content.WriteBubbleList(3);
    EXPECT_EQ(MapProgress::PlayableLevels(), (Levels{1, 2, 3}));
    // Level 4 still has its file but stays out, because the bubble list written above serves three
    // levels; removing file 3 therefore leaves 1 and 2.
    std::filesystem::remove(content.root() / "Levels" / "3.json");
    EXPECT_EQ(MapProgress::PlayableLevels(), (Levels{1, 2}));
}

TEST(LevelMapTest, PickingALevelNeedsALife) {
    struct Case {
        int lives;
        bool startPopup;
    };
    // Zero and one are the two sides of the limit: a single life is enough to open the start
    // popup.
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.lives);
        test::LongMapContent content(3);
        test::GameHarness harness;
        test::SetInt(PrefKeys::NumLives, c.lives);
        test::OpenMap(harness);
        ASSERT_TRUE(harness.TapObject("Level1"));
        harness.RunFor(0.5f);
        EXPECT_EQ(GameObject::Find("StartGamePopup(Clone)") != nullptr, c.startPopup);
        // Either sign counts as the offer: the popup object in the scene, or a log line naming its
        // path.
        bool offeredLives = GameObject::Find("BuyLivesPopup(Clone)") != nullptr ||
                            test::GameHarness::LogContains("\"Popups/BuyLivesPopup\"");
        EXPECT_EQ(offeredLives, !c.startPopup);
        // The empty check has to come first, since back() on an empty list is undefined.
        bool reported =
            !harness.analytics().events.empty() && harness.analytics().events.back().name == "a_gq";
        EXPECT_EQ(reported, c.startPopup);
    }
}

TEST(LevelMapTest, LockedLevelsDoNothing) {
    test::LongMapContent content(3);
    test::GameHarness harness;
    test::OpenMap(harness);
    // On a fresh store level 2 is locked. The tap itself must succeed, or the missing popup would
    // prove nothing.
    ASSERT_TRUE(harness.TapObject("Level2"));
    harness.RunFor(0.5f);
    EXPECT_EQ(GameObject::Find("StartGamePopup(Clone)"), nullptr);
}

// The desktop keys and the wheel glide the map; Home comes back to the current level.
TEST(LevelMapTest, KeysAndTheWheelScrollTheMap) {
    test::LongMapContent content(40);
    test::GameHarness harness;
    test::SetInt(PrefKeys::NextLevel, 3);
    LevelScreen& map = test::OpenMap(harness);
    ScrollRect& scroll = *map.scrollRect;
    // Level 3 of 40 sits near the bottom, which leaves room to scroll up. Offsets shrink towards
    // the top of the map, where they reach 0.
    const float home = scroll.contentOffset();
    const float page =
        RectTransform::Of(scroll.gameObject()).rect().height * LevelScreen::kPageShare;
    struct Step {
        const char* what;
        std::function<void()> act;
        float expected;
    };
    // Expected offsets are absolute and follow from the steps before: page up gives home - page,
    // the wheel takes off kWheelStep more, and page down adds the page back, leaving home -
    // kWheelStep. Changing the order means recomputing them.
    const std::vector<Step> steps = {
        {"page up", [&] { harness.backend().TapKey(KeyCode::PageUp); }, home - page},
        {"wheel up", [&] { harness.backend().Scroll(1.0f); },
         home - page - LevelScreen::kWheelStep},
        {"page down", [&] { harness.backend().TapKey(KeyCode::PageDown); },
         home - LevelScreen::kWheelStep},
        {"home", [&] { harness.backend().TapKey(KeyCode::Home); }, home},
        {"top", [&] { harness.backend().TapKey(KeyCode::End); }, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        float before = scroll.contentOffset();
        s.act();
        harness.Frames(2);
        // A glide, not a jump.
        if (std::fabs(s.expected - before) > 50.0f) {
            // Two frames after the input a long move must still be under way. Moves of 50 units or
            // less are exempt, as they may already be close to their end.
            EXPECT_GT(std::fabs(scroll.contentOffset() - s.expected), 1.0f);
        }
        harness.RunFor(1.0f);
        // The offset cannot go below 0, so a target past the top counts as the top.
        EXPECT_NEAR(scroll.contentOffset(), std::max(0.0f, s.expected), 1.0f);
    }
}

TEST(LevelMapTest, EscapeAsksBeforeQuitting) {
    test::LongMapContent content(3);
    test::GameHarness harness;
    test::OpenMap(harness);
    harness.backend().TapKey(KeyCode::Escape);
    harness.RunFor(0.5f);
    ASSERT_NE(GameObject::Find("QuitPopup(Clone)"), nullptr);
    // A second Escape is "back": it closes the question.
    harness.backend().TapKey(KeyCode::Escape);
    harness.RunFor(1.0f);
    EXPECT_EQ(GameObject::Find("QuitPopup(Clone)"), nullptr);
    EXPECT_FALSE(harness.engine().quitRequested());
    // Asking again after the question was dismissed shows that the map still listens to Escape;
    // this time the quit button is pressed.
    harness.backend().TapKey(KeyCode::Escape);
    harness.RunFor(0.5f);
    ASSERT_TRUE(harness.TapObject("QuitButton"));
    harness.RunFor(0.3f);
    EXPECT_TRUE(harness.engine().quitRequested());
}

// However long the map, buttons stay inside the landscape, apart, and in level order upwards.
TEST(LevelMapLayoutTest, ButtonsStayInsideTheMapAndApart) {
    // Used both as the margin to the map's edges and as the least distance between the centres of
    // neighbouring buttons. With a half width of 540, a button's x may reach 370 to either side.
    constexpr float kButton = 170.0f;
    for (int count : {1, 3, 60, 200}) {
        SCOPED_TRACE(count);
        const float view = 1920.0f;
        float height = LevelMapLayout::ContentHeight(count, view);
        for (int i = 0; i < count; ++i) {
            Vector2 p = LevelMapLayout::ButtonPosition(i, count, view);
            EXPECT_LE(std::fabs(p.x) + kButton, 540.0f) << i;
            // The content's top is y = 0 and its bottom is -height, so positions are negative, and
            // a higher level has a y closer to 0.
            EXPECT_LT(p.y, -kButton) << i;
            EXPECT_GT(p.y, -height + kButton) << i;
            if (i == 0) continue;
            Vector2 q = LevelMapLayout::ButtonPosition(i - 1, count, view);
            EXPECT_GT(p.y, q.y) << i;
            EXPECT_GE(Vector2::Distance(p, q), kButton) << i;
        }
    }
}

}  // namespace
}  // namespace qy
