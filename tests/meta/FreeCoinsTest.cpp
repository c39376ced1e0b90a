#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "meta/FreeCoinsPopup.hpp"
#include "meta/RewardPopup.hpp"
#include "meta/WatchADsBtn.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "services/ADManager.hpp"
#include "services/VideoAdEnum.hpp"
#include "tests/meta/RewardsFixture.hpp"

namespace qy {
namespace {

using test::Booster;
using test::Coins;
using test::FindPopup;
using test::Stored;

FreeCoinsPopup* OpenFreeCoins(test::GameHarness& h) {
    LevelScreen& map = test::OpenMap(h);
    map.OpenFreeCoins();
    h.RunFor(0.5f);
    return FindPopup<FreeCoinsPopup>("FreeCoinsPopup");
}

// Plays one rewarded video from the popup's button: watched to the end, or closed early.
void Video(test::GameHarness& h, bool toTheEnd) {
    h.ads().rewardedReady = true;
    ASSERT_TRUE(h.TapObject("WatchButton"));
    h.RunFor(0.3f);
    if (toTheEnd) {
        h.ads().WatchRewardedToEnd();
    } else {
        h.ads().CloseRewardedEarly();
    }
    h.RunFor(0.6f);  // the ad manager's notice comes 0.5 s after the video
}

// The shine behind the map's button turns at its speed, shown in whole steps: a turn too
// small to move a pixel would have the map redraw it every frame.
TEST(FreeCoinsTest, TheButtonsShineTurnsInWholeStepsAtItsSpeed) {
    test::GameHarness h;
    test::OpenMap(h);
    GameObject* shine = GameObject::Find("FreeCoinsShine");
    ASSERT_NE(shine, nullptr);
    const float start = shine->transform().localRotation();
    float last = start;
    int changes = 0;
    const int frames = 120;  // two seconds
    for (int i = 0; i < frames; ++i) {
        h.Frames(1);
        const float now = shine->transform().localRotation();
        EXPECT_EQ(now, std::round(now / WatchADsBtn::kShineStep) * WatchADsBtn::kShineStep);
        if (now != last) ++changes;
        last = now;
    }
    EXPECT_NEAR(std::remainder(last - start, 360.0f), WatchADsBtn::kShineSpeed * 2.0f,
                WatchADsBtn::kShineStep);
    EXPECT_LE(changes, 32) << "30 steps in two seconds, not a change every frame";
    EXPECT_GE(changes, 28);
}

// Each watched video pays 25 coins and fills one step of the bar; a video closed early pays
// nothing, and another popup's video is not this popup's reward.
TEST(FreeCoinsTest, AWatchedVideoPays25CoinsAndFillsAStep) {
    test::GameHarness h;
    test::SetInt(PrefKeys::NumCoins, 100);
    FreeCoinsPopup* popup = OpenFreeCoins(h);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->LoadPercentTxt->text, "0/5");
    EXPECT_EQ(popup->ButtonPercentTxt->text, "Watch0/5");
    EXPECT_FLOAT_EQ(popup->LoadImg->fillAmount(), 0.0f);

    Video(h, false);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Stored(PrefKeys::WatchAdsNum), 0);
    if (ADManager* ads = ADManager::Instance())
        ads->ShowRewardVideo(EntryPoint(VideoAdEnum::SpinPopup));
    h.ads().WatchRewardedToEnd();
    h.RunFor(0.6f);
    EXPECT_EQ(Coins(), 100) << "a video for the wheel";

    Video(h, true);
    EXPECT_EQ(Coins(), 125);
    EXPECT_EQ(Stored(PrefKeys::WatchAdsNum), 1);
    EXPECT_EQ(popup->LoadPercentTxt->text, "1/5");
    EXPECT_EQ(popup->ButtonPercentTxt->text, "Watch1/5");
    h.RunFor(0.5f);
    EXPECT_NEAR(popup->LoadImg->fillAmount(), 0.2f, 1e-4f);

    Video(h, true);
    Video(h, true);
    Video(h, true);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(popup->LoadPercentTxt->text, "4/5");
    EXPECT_EQ(FindPopup<RewardPopup>("RewardPopup"), nullptr) << "no bonus before the fifth";
}

// The fifth video pays its coins and one booster, and the bar starts again: the booster and
// the fresh count are stored with the coins at once (a game killed before the bonus popup
// shows has them), then the bar fills, the bonus popup opens and this one closes.
TEST(FreeCoinsTest, TheFifthVideoGivesABoosterAndAFreshBar) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        test::GameHarness h({.seed = seed});
        test::SetInt(PrefKeys::WatchAdsNum, 4);
        test::SetInt(PrefKeys::NumCoins, 0);
        ASSERT_NE(OpenFreeCoins(h), nullptr);
        h.ads().rewardedReady = true;
        ASSERT_TRUE(h.TapObject("WatchButton"));
        h.RunFor(0.3f);
        h.ads().WatchRewardedToEnd();
        h.RunFor(0.55f);
        EXPECT_EQ(Coins(), 25);
        EXPECT_EQ(Stored(PrefKeys::WatchAdsNum), 0);
        EXPECT_EQ(Booster(1) + Booster(2) + Booster(3), 1);
        EXPECT_EQ(Booster(0), 0) << "the super aim is never the bonus";

        h.RunFor(1.5f);
        RewardPopup* bonus = FindPopup<RewardPopup>("RewardPopup");
        ASSERT_NE(bonus, nullptr);
        ASSERT_GE(bonus->shown(), 1);
        ASSERT_LE(bonus->shown(), 3);
        EXPECT_EQ(Booster(bonus->shown()), 1) << "shows the booster it gave";
        EXPECT_EQ(bonus->booster->sprite(), bonus->sprites[static_cast<size_t>(bonus->shown())]);
        EXPECT_EQ(Booster(1) + Booster(2) + Booster(3), 1) << "the bonus popup gives no second";
        EXPECT_EQ(FindPopup<FreeCoinsPopup>("FreeCoinsPopup"), nullptr);

        LevelScreen* map = LevelScreen::Find();
        ASSERT_NE(map, nullptr);
        map->OpenFreeCoins();
        h.RunFor(0.5f);
        FreeCoinsPopup* again = FindPopup<FreeCoinsPopup>("FreeCoinsPopup");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->LoadPercentTxt->text, "0/5");
    }
}

// Two copies of the popup (the map's button pressed twice while the first was loading): one
// watched video pays once.
TEST(FreeCoinsTest, OneVideoPaysOnceWithTwoCopiesOpen) {
    test::GameHarness h;
    test::SetInt(PrefKeys::NumCoins, 0);
    LevelScreen& map = test::OpenMap(h);
    map.OpenFreeCoins();
    map.OpenFreeCoins();
    h.RunFor(0.5f);
    ASSERT_EQ(map.CurrentPopups.size(), 2u);
    ADManager* ads = ADManager::Instance();
    ASSERT_NE(ads, nullptr);
    h.ads().rewardedReady = true;
    ads->ShowRewardVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    h.ads().WatchRewardedToEnd();
    h.RunFor(0.6f);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(Stored(PrefKeys::WatchAdsNum), 1);
}

// A stored count outside 0..4 (a damaged store) starts the bar again, with a line in the log.
TEST(FreeCoinsTest, ADamagedCountStartsTheBarAgain) {
    for (int stored : {5, 17, -2}) {
        SCOPED_TRACE(stored);
        test::GameHarness h;
        test::SetInt(PrefKeys::WatchAdsNum, stored);
        Debug::ClearRecord();
        FreeCoinsPopup* popup = OpenFreeCoins(h);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->LoadPercentTxt->text, "0/5");
        EXPECT_TRUE(test::GameHarness::LogContains("read as 0"));
        Video(h, true);
        EXPECT_EQ(Stored(PrefKeys::WatchAdsNum), 1);
    }
}

}  // namespace
}  // namespace qy
