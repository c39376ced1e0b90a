/*
 * Covers the offer made when the bubbles run out: its rising price, the buttons it shows, and the
 * ways out by coins, video, free continue or giving up. ContinuePrice is tested by itself. The
 * popup tests open the popup through Offer and pass in the cost, so no price is worked out there.
 * What the popup decided is read from the screen's call log, as "continue 5" or "lose", along with
 * coins and events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "screens/endgame/OutOfBubblesPopup.hpp"
#include "tests/screens/endgame/EndGameScene.hpp"

namespace qy {
namespace {

using test::EndGameScene;

TEST(ContinuePriceTest, EachOfferCostsTwiceTheLastAndARestartStartsAgain) {
    ContinuePrice price;
    struct Step {
        int cost;
        bool first;
    };
    // The price doubles from 100 to 200 to 400, and just the first offer is flagged as first.
    for (Step expected : {Step{100, true}, Step{200, false}, Step{400, false}}) {
        ContinuePrice::Offer offer = price.Next(100);
        EXPECT_EQ(offer.cost, expected.cost);
        EXPECT_EQ(offer.first, expected.first);
    }
    price.Reset();
    EXPECT_EQ(price.Next(100).cost, 100);
    // Plain doubling from 100 would leave the range of a 32-bit int at the 25th of these calls,
    // since 100 * 2^25 is about 3.36 billion. The price therefore has to stop growing before that.
    for (int i = 0; i < 40; ++i) EXPECT_GT(price.Next(100).cost, 0) << "never wraps round";
}

class OutOfBubblesTest : public EndGameScene {
  protected:
    // Opens the popup and then gives it its cost and whether this is the first offer. Returns null
    // if it did not open.
    OutOfBubblesPopup* Offer(int level, int cost, bool first) {
        screen->level = level;
        auto* popup = Open<OutOfBubblesPopup>("OutOfBubblesPopup");
        if (popup) popup->SetInfo(screen, cost, first);
        return popup;
    }
    // A group that is not set counts as hidden.
    static bool Shown(const Ref<GameObject>& group) { return group && group->activeSelf(); }
};

struct ButtonsCase {
    int level;
    bool first;
    bool newButtons;  // free continue and video
    // Checked only while the old set is showing; for cases with the new buttons it has no effect.
    bool adsInOldSet;
};

TEST_F(OutOfBubblesTest, TheFirstOfferOnTheEarlyLevelsComesWithAFreeContinue) {
    // Levels 15 and 16 mark the edge: a first offer has the free continue up to 15, and from 16
    // the old set with a video. The repeated offers tried have neither.
    for (ButtonsCase c : {ButtonsCase{1, true, true, false}, ButtonsCase{15, true, true, false},
                          ButtonsCase{16, true, false, true}, ButtonsCase{3, false, false, false},
                          ButtonsCase{40, false, false, false}}) {
        OutOfBubblesPopup* popup = Offer(c.level, 100, c.first);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->NewBtns), c.newButtons) << c.level << " " << c.first;
        EXPECT_EQ(Shown(popup->OldBtns), !c.newButtons) << c.level << " " << c.first;
        if (!c.newButtons) {
            EXPECT_EQ(Shown(popup->AdsBtn), c.adsInOldSet) << c.level;
        }
        EXPECT_EQ(popup->numBubblesText->text, "+ 5");
        EXPECT_EQ(popup->numAdsBubbleText->text, "+ 3");
        EXPECT_EQ(popup->questionText->text, "Add more bubbles to continue?");
        EXPECT_EQ(popup->CostTxt->text, "100");
        // Each popup is closed and given time to go before the next case opens its own.
        popup->Close();
        h.RunFor(0.6f);
    }
}

TEST_F(OutOfBubblesTest, BuyingNeedsEnoughCoinsAndThenContinuesWithTheBoughtBubbles) {
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 150);
    OutOfBubblesPopup* popup = Offer(7, 200, false);
    popup->OnBuyButtonPressed();
    // The press is logged with its price even though 150 coins can't pay for 200.
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_fail_playon_200"}));
    EXPECT_EQ(Coins(), 150);
    EXPECT_FALSE(popup->isClosing()) << "too few coins: the offer stays";
    EXPECT_TRUE(screen->calls.empty());

    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 250);
    popup->OnBuyButtonPressed();
    // 250 - 200 = 50, and the game goes on with the 5 bubbles that the popup advertises.
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"continue 5"}));
}

TEST_F(OutOfBubblesTest, AVideoPaysOnlyWhenWatchedToTheEndAndOnlyForThisPopup) {
    OutOfBubblesPopup* popup = Offer(2, 100, true);
    popup->OnWatchAdsButtonPressed();
    // The watch event comes from the press itself, before the test marks a video as ready.
    EXPECT_EQ(TakeEvents().front(), "a_gq_fail_adplayon_watch");
    h.ads().rewardedReady = true;
    h.ads().CloseRewardedEarly();
    h.RunFor(0.7f);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_FALSE(popup->isClosing());

    WatchVideo(static_cast<int>(VideoAdEnum::FreeBubblePopup), true);  // another popup's video
    EXPECT_TRUE(screen->calls.empty());

    // The same finished video, now under this popup's own number, pays the 3 bubbles.
    WatchVideo(static_cast<int>(VideoAdEnum::OutOfBubblesPopup), true);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"continue 3"}));
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_fail_adplayon"}));
}

TEST_F(OutOfBubblesTest, TheFreeContinueCostsNothingAndGivingUpOpensTheLosePopup) {
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 30);
    OutOfBubblesPopup* popup = Offer(4, 100, true);
    popup->FreeBtn();
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_fail_freeplayon"}));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"continue 3"}));
    // The price was 100 and the player had 30, so the free continue neither takes coins nor asks
    // for enough of them.
    EXPECT_EQ(Coins(), 30);
    h.RunFor(0.6f);

    // The log keeps growing over a test, so the earlier "continue 3" has to go before the exact
    // comparison with "lose".
    screen->calls.clear();
    popup = Offer(9, 400, false);
    popup->OnQuitButtonPressed();
    // Giving up is logged with the level, here 9.
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_fail 9"}));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"lose"}));
    EXPECT_TRUE(popup->isClosing());
    // A video finishing after the popup went pays nothing.
    h.RunFor(0.6f);
    WatchVideo(static_cast<int>(VideoAdEnum::OutOfBubblesPopup), true);
    // Still just "lose": the late video must not add a "continue 3".
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"lose"}));
}

}  // namespace
}  // namespace qy
