/*
 * Checks how coin amounts are printed and how the lives and coins interface reacts when the stored
 * numbers change. The scene tests put the starting balance and lives into PlayerPrefs, press a
 * button or call a system, and then compare both the stored numbers and the visible texts. The
 * scene, the services and the helpers they use come from EndGameScene.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.hpp"
#include "screens/economy/EconomyWidgets.hpp"
#include "tests/screens/endgame/EndGameScene.hpp"

namespace qy {
namespace {

using test::EndGameScene;

TEST(FormatCoinsTest, GroupsOfThreeDigits) {
    struct Case {
        int balance;
        const char* text;
    };
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
                   Case{1234567, "1,234,567"}})
        EXPECT_EQ(FormatCoins(c.balance), c.text);
}

class EconomyWidgetsTest : public EndGameScene {};

TEST_F(EconomyWidgetsTest, ARefillNeedsItsFullCostAndThenGivesEveryLifeBack) {
    PlayerPrefs::SetInt(PrefKeys::NumLives.Name, 1);
    lives->CheckLives();
    // One coin short of the price of 600: the press must take nothing, give nothing and leave the
    // popup open, so that the same popup can be pressed again with exactly 600.
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 599);
    auto* popup = Open<BuyLivesPopup>("BuyLivesPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->refillCostText->text, "600");
    EXPECT_TRUE(popup->refillButton->Interactable);
    popup->OnRefillButtonPressed();
    EXPECT_EQ(Coins(), 599);
    EXPECT_EQ(Lives(), 1);
    EXPECT_FALSE(popup->isClosing());

    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 600);
    popup->OnRefillButtonPressed();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Lives(), 5);
    EXPECT_FALSE(popup->refillButton->Interactable);
    EXPECT_FALSE(lives->isRunningCountdown);
}

TEST_F(EconomyWidgetsTest, TheCountersFollowLivesTheCountdownAndTheBalance) {
    GameObject* object = h.engine().CreateObject("Counters");
    auto* livesText = h.engine().CreateObject("Lives", &object->transform())->AddComponent<Text>();
    auto* timeText = h.engine().CreateObject("Time", &object->transform())->AddComponent<Text>();
    auto* coinsText = h.engine().CreateObject("Coins", &object->transform())->AddComponent<Text>();
    auto* widget = object->AddComponent<BuyLivesWidget>();
    widget->numLivesText = livesText;
    widget->timeToNextLifeText = timeText;
    auto* coins = object->AddComponent<BuyCoinsWidget>();
    coins->numCoinsText = coinsText;
    h.Frames(1);
    EXPECT_EQ(livesText->text, "5");
    EXPECT_EQ(timeText->text, "Full");
    EXPECT_EQ(coinsText->text, "1,000");

    lives->RemoveLife();
    EXPECT_EQ(livesText->text, "4");
    EXPECT_EQ(timeText->text, "30:00");
    // The extra 0.1 s carries the countdown past its first second but not its second one, so 30:00
    // has become 29:59.
    h.RunFor(1.1f);
    EXPECT_EQ(timeText->text, "29:59");
    // 1,000 coins plus 11,500 make 12,500. No frame runs before the check, so the text must change
    // within the call itself.
    CoinsSystem::Shared().BuyCoins(11500);
    EXPECT_EQ(coinsText->text, "12,500");
}

}  // namespace
}  // namespace qy
