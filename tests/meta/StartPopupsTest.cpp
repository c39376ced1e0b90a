/*
 * Drives the popups that stand between picking a level on the map and entering the game scene. A
 * test builds a GameHarness, opens the map, opens a popup and taps its buttons by object name,
 * then reads the outcome from the scene, PlayerPrefs or the recorded analytics events. Stored
 * values that a popup is to show or change are written before it opens. The RunFor calls after a
 * tap give popups and scene changes time to finish, so the checks must stay behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>

#include "level/content/FileUtils.hpp"
#include "meta/BeforeStartPopup.hpp"
#include "meta/BeforeStartRewardPopup.hpp"
#include "meta/StartGamePopup.hpp"
#include "platform/math/Random.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Text.hpp"
#include "rules/widgets/GoalItem.hpp"
#include "tests/meta/MapFixture.hpp"

namespace qy {
namespace {

// Calls PickLevel on the map instead of tapping a level button, then runs half a second so the
// popup can appear. Returns null if it did not open, so callers assert on the result before using
// it.
StartGamePopup* OpenStartPopup(test::GameHarness& harness, int level) {
    LevelScreen& map = test::OpenMap(harness);
    map.PickLevel(level);
    harness.RunFor(0.5f);
    GameObject* obj = GameObject::Find("StartGamePopup(Clone)");
    return obj ? obj->GetComponent<StartGamePopup>() : nullptr;
}

// Copies the names in the order they were recorded, so back() is the latest event. The copy does
// not follow later events; call it again after further steps.
std::vector<std::string> EventNames(test::GameHarness& h) {
    std::vector<std::string> names;
    for (const auto& e : h.analytics().events) names.push_back(e.name);
    return names;
}

// The popup shows the level's own numbers and goals, and leaves this attempt's shuffled
// colours in the store for the game scene.
TEST(StartGamePopupTest, ShowsTheLevelAndHandsItsColoursOver) {
    test::GameHarness harness;
    PlayerPrefs::SetInt(PrefKeys::LevelStars(2), 2);
    test::SetInt(PrefKeys::NextLevel, 3);
    StartGamePopup* popup = OpenStartPopup(harness, 2);
    ASSERT_NE(popup, nullptr);
    auto level = FileUtils::LoadLevel(2);
    ASSERT_TRUE(level);
    EXPECT_EQ(popup->levelText->text, "Level 2");
    EXPECT_EQ(popup->numBubblesText->text, std::to_string(level->NumBubbles));
    EXPECT_EQ(popup->litStars(), 2);
    EXPECT_EQ(popup->star1Image->sprite(), "star_on");
    EXPECT_EQ(popup->star2Image->sprite(), "star_on");
    EXPECT_EQ(popup->star3Image->sprite(), "star_off");

    const auto& shuffled = popup->shuffledColors();
    // The default of -1 cannot equal a size, so a count that was never stored fails here.
    ASSERT_EQ(PlayerPrefs::GetInt(PrefKeys::NumAvailableColors.Name, -1),
              static_cast<int>(level->AvailableColors.size()));
    // Multisets ignore order but keep duplicates: 1,1,2 matches 2,1,1 but not 1,2,2. The shuffle
    // may therefore give any order, including the authored one, but may not lose or repeat a
    // colour.
    std::multiset<int> stored, authored;
    for (size_t i = 0; i < shuffled.size(); ++i) {
        int c = PlayerPrefs::GetInt(PrefKeys::AvailableColors(static_cast<int>(i)), -1);
        EXPECT_EQ(c, static_cast<int>(shuffled[i])) << i;
        stored.insert(c);
        authored.insert(static_cast<int>(level->AvailableColors[i]));
    }
    EXPECT_EQ(stored, authored);
    ASSERT_EQ(popup->goalGroup->transform().childCount(), static_cast<int>(level->Goals.size()));
    // Each goal shows its amount.
    for (std::size_t i = 0; i < level->Goals.size(); ++i) {
        auto* item = popup->goalGroup->transform()
                         .GetChild(static_cast<int>(i))
                         ->gameObject()
                         .GetComponent<GoalItem>();
        ASSERT_NE(item, nullptr) << i;
        // A goal is a variant, and the generic lambda reads Amount from whichever type it holds. A
        // goal type without that member would not compile here.
        int amount = std::visit([](const auto& g) { return g.Amount; }, level->Goals[i]);
        EXPECT_EQ(item->amountText->text, std::to_string(amount)) << i;
    }
}

// A level won with 0 stars kept shows three on the map but none here.
TEST(StartGamePopupTest, ZeroStoredStarsLightNone) {
    test::GameHarness harness;
    test::SetInt(PrefKeys::NextLevel, 2);
    PlayerPrefs::SetInt(PrefKeys::LevelStars(1), 0);
    StartGamePopup* popup = OpenStartPopup(harness, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->litStars(), 0);
    EXPECT_EQ(test::ButtonOf(1)->litStars(), 3);
}

TEST(StartGamePopupTest, CloseIsReportedWithTheLevel) {
    test::GameHarness harness;
    StartGamePopup* popup = OpenStartPopup(harness, 1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(harness.TapObject("CloseButton"));
    harness.RunFor(1.0f);
    EXPECT_EQ(GameObject::Find("StartGamePopup(Clone)"), nullptr);
    ASSERT_FALSE(harness.analytics().events.empty());
    EXPECT_EQ(harness.analytics().events.back().name, "a_gq_close");
    EXPECT_EQ(harness.analytics().events.back().value, "1");
    // Closing the popup must not count as choosing the level, so the selection still reads 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LastSelectedLevel.Name), 0);
}

TEST(StartGamePopupTest, PlayStoresTheLevelAndLeavesForTheGame) {
    test::GameHarness harness;
    bool gameBuilt = false;
    harness.BootScene("LevelScreen");
    // The Game scene's builder only sets a flag, so the test can watch the map being left without
    // building a level. It has to be registered before Play is tapped.
    harness.engine().RegisterScene("Game", [&](Engine&) { gameBuilt = true; });
    harness.Frames(3);
    LevelScreen::Find()->PickLevel(1);
    harness.RunFor(0.5f);
    ASSERT_TRUE(harness.TapObject("PlayButton"));
    harness.RunFor(1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LastSelectedLevel.Name), 1);
    EXPECT_TRUE(gameBuilt);
    EXPECT_EQ(harness.engine().activeScene(), "Game");
}

// Levels 1..6 never offer the gift; from 7 on about one start in three does.
TEST(StartGamePopupTest, TheGiftIsOfferedFromLevelSevenOneTimeInThree) {
    // At one in three, 3000 draws give about 1000 offers with a standard deviation near 26. The
    // limits 0.30 and 0.37 mean 900 and 1110 offers, roughly four deviations away, so chance alone
    // rarely fails the test.
    constexpr int kStarts = 3000;
    struct Case {
        int level;
        double low, high;
    };
    // Levels 6 and 7 sit on either side of the boundary. With both limits at 0, a single offer is
    // enough to fail the case.
    for (Case c :
         {Case{1, 0.0, 0.0}, Case{6, 0.0, 0.0}, Case{7, 0.30, 0.37}, Case{40, 0.30, 0.37}}) {
        SCOPED_TRACE(c.level);
        test::GameHarness harness;
        harness.BootScene("LevelScreen");
        harness.engine().RegisterScene("Game", [](Engine&) {});
        harness.Frames(2);
        int offers = 0;
        for (int i = 0; i < kStarts; ++i) offers += StartGamePopup::OffersGift(c.level) ? 1 : 0;
        double share = static_cast<double>(offers) / kStarts;
        EXPECT_GE(share, c.low);
        EXPECT_LE(share, c.high);
    }
}

TEST(BeforeStartPopupTest, NoThanksGoesStraightToTheGame) {
    test::GameHarness harness;
    bool gameBuilt = false;
    LevelScreen& map = test::OpenMap(harness);
    harness.engine().RegisterScene("Game", [&](Engine&) { gameBuilt = true; });
    // Opened directly, so the test does not depend on the random draw in OffersGift.
    map.OpenPopup<BeforeStartPopup>("Popups/BeforeStartPopup");
    harness.RunFor(0.5f);
    ASSERT_TRUE(harness.TapObject("NoButton"));
    harness.RunFor(1.5f);
    EXPECT_TRUE(gameBuilt);
    // Checking the last name also shows that leaving for the game reports nothing after the
    // refusal.
    EXPECT_EQ(EventNames(harness).back(), "a_gq_gift_no");
}

// The watched video brings the gift popup; another popup's video does not.
TEST(BeforeStartPopupTest, AWatchedVideoBringsTheGift) {
    test::GameHarness harness;
    LevelScreen& map = test::OpenMap(harness);
    harness.RunFor(0.5f);
    // Set before the popup opens, so a rewarded video is ready both then and when WatchButton is
    // tapped.
    harness.ads().rewardedReady = true;
    map.OpenPopup<BeforeStartPopup>("Popups/BeforeStartPopup");
    harness.RunFor(0.5f);
    ASSERT_TRUE(harness.TapObject("WatchButton"));
    harness.RunFor(0.3f);
    {
        // Taken while the video is still running: the tap has been reported, but the reward must
        // wait until WatchRewardedToEnd.
        auto names = EventNames(harness);
        EXPECT_EQ(std::count(names.begin(), names.end(), "a_gq_gift_watch"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "a_gq_gift_watch_getreward"), 0);
    }
    harness.ads().WatchRewardedToEnd();
    harness.RunFor(1.0f);
    auto names = EventNames(harness);
    EXPECT_EQ(std::count(names.begin(), names.end(), "a_gq_gift_watch_getreward"), 1);
    EXPECT_EQ(GameObject::Find("BeforeStartPopup(Clone)"), nullptr);
    EXPECT_NE(GameObject::Find("BeforeStartRewardPopup(Clone)"), nullptr);
}

// Pick 0 is 25 coins; pick i > 0 is one booster i. Seeds are tried until both kinds of gift
// have been drawn.
TEST(BeforeStartRewardPopupTest, TheGiftMatchesWhatItShows) {
    std::set<int> picks;
    // Stops once picks 0 to 3 have all turned up, or after seed 39. Each seed gets its own
    // harness, because the booster counts below must start from 0.
    for (std::uint32_t seed = 1; seed < 40 && picks.size() < 4; ++seed) {
        test::GameHarness::Options options;
        options.seed = seed;
        test::GameHarness harness(options);
        LevelScreen& map = test::OpenMap(harness);
        const int coins = 1000;
        // Nothing is tapped between opening the popup and reading the store, as the gift is paid
        // without a claim. The balance must therefore be set before OpenPopup.
        test::SetInt(PrefKeys::NumCoins, coins);
        map.OpenPopup<BeforeStartRewardPopup>("Popups/BeforeStartRewardPopup");
        harness.RunFor(0.5f);
        GameObject* obj = GameObject::Find("BeforeStartRewardPopup(Clone)");
        ASSERT_NE(obj, nullptr);
        auto* popup = obj->GetComponent<BeforeStartRewardPopup>();
        int pick = popup->pick();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, static_cast<int>(popup->sprites.size()));
        picks.insert(pick);
        EXPECT_EQ(popup->booster->sprite(), popup->sprites[static_cast<size_t>(pick)]);
        EXPECT_EQ(popup->CoinsNum->gameObject().activeSelf(), pick == 0);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::NumCoins.Name), pick == 0 ? coins + 25 : coins);
        // Pick 2, for example, leaves 1000 coins and booster counts 0, 1, 0; pick 0 leaves 1025
        // coins and no boosters.
        for (int b = 1; b <= 3; ++b)
            EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::NumBoosters(b)), b == pick ? 1 : 0) << b;
    }
    // Without this check, a draw that kept giving the same gift would pass.
    EXPECT_EQ(picks.size(), 4u);
}

}  // namespace
}  // namespace qy
