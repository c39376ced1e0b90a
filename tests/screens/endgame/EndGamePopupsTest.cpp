#include <gtest/gtest.h>

#include <algorithm>

#include "economy/BoosterStock.hpp"
#include "screens/economy/EconomyWidgets.hpp"
#include "screens/endgame/ConfirmationPopup.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "tests/screens/endgame/EndGameScene.hpp"

namespace qy {
namespace {

using test::EndGameScene;
using Type = PurchasableBoosterBubbleType;

class EndGamePopupsTest : public EndGameScene {
  protected:
    // The level is set on the controller before the popup opens, so the popup finds it in place
    // from its first call on. The result is null when the popup did not open, hence the asserts in
    // the callers.
    WinPopup* Win(int level) {
        screen->level = level;
        return Open<WinPopup>("WinPopup");
    }
};

TEST_F(EndGamePopupsTest, ReplayRestartsWithALifeLeftAndOffersLivesWithout) {
    screen->level = 3;
    auto* lose = Open<LosePopup>("LosePopup");
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->Win);
    lose->OnReplayButtonPressed();
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_fail_retry 3"}));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"restart", "top close"}));
    EXPECT_TRUE(lose->isClosing());
    // Gives the closing popup time to leave the stack. Open compares the stack's size before and
    // after, and a popup leaving in between would upset that comparison.
    h.RunFor(0.6f);

    screen->calls.clear();
    PlayerPrefs::SetInt(PrefKeys::NumLives.Name, 0);
    lose = Open<LosePopup>("LosePopup");
    lose->OnReplayButtonPressed();
    // The replay press opens the lives popup over several frames, so the checks wait for it. The
    // lose popup must still be open underneath, and the level must have received no command.
    for (int i = 0; i < 5; ++i) h.Frames(1);
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_FALSE(lose->isClosing());
    EXPECT_NE(Top<BuyLivesPopup>(), nullptr);
}

TEST_F(EndGamePopupsTest, TheScoreAndTheStarsNotEarnedGreyed) {
    for (int stars = 0; stars <= 3; ++stars) {
        WinPopup* win = Win(2);
        ASSERT_NE(win, nullptr);
        win->SetScore(12340);
        win->SetStars(stars);
        EXPECT_EQ(win->scoreText->text, "12340");
        EXPECT_EQ(win->scoreTextBorder->text, "12340");
        // The arrays hold the addresses of the popup's fields in star order, so one index serves
        // both the image and its particles. With stars at 2, indexes 0 and 1 are lit and index 2
        // is grey with its particles inactive.
        const Ref<Image>* images[] = {&win->star1, &win->star2, &win->star3};
        const Ref<ParticleSystem>* fx[] = {&win->star1Particles, &win->star2Particles,
                                           &win->star3Particles};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ((*images[i])->sprite(), i < stars ? "star_on" : "star_off") << stars;
            EXPECT_EQ((*fx[i])->gameObject().activeSelf(), i < stars) << stars;
        }
        win->Close();
        h.RunFor(0.6f);
    }
}

TEST_F(EndGamePopupsTest, TheRatingQuestionComesOnceEnoughLevelsHaveEnded) {
    struct Case {
        int endedBefore;
        int evaluated;
        bool asked;
        int counterAfter;
    };
    // The win being opened counts as well: 13 becomes 14 and nothing is asked, while 14 reaches
    // 15, which asks and sets the counter back to 0. With an evaluation already stored, 30 just
    // goes on to 31.
    for (Case c : {Case{13, 0, false, 14}, Case{14, 0, true, 0}, Case{30, 1, false, 31}}) {
        PlayerPrefs::SetInt(PrefKeys::PlayNumToShowEvaluate.Name, c.endedBefore);
        PlayerPrefs::SetInt(PrefKeys::HaveEvaluated.Name, c.evaluated);
        screen->level = 2;
        // Opened through the screen and not through Open, because Open clears the events at its
        // end and would lose the one that reports the question. Six frames cover both the win
        // popup and the question on top of it.
        screen->OpenPopup<WinPopup>("Popups/WinPopup");
        h.Frames(6);
        Events events = TakeEvents();
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayNumToShowEvaluate.Name), c.counterAfter);
        auto* question = Top<ConfirmationPopup>();
        EXPECT_EQ(question != nullptr, c.asked) << c.endedBefore;
        EXPECT_EQ(std::count(events.begin(), events.end(), "a_main_evaluate"), c.asked ? 1 : 0);
        if (question) {
            EXPECT_EQ(question->confirmationType, ConfirmationType::evaluate);
            EXPECT_EQ(question->primaryText->text, "Having fun?");
            EXPECT_EQ(question->secondaryText->text, "Are you enjoying Quillamy! ?");
            EXPECT_EQ(question->Ok->text, "Evaluate");
            EXPECT_EQ(question->No->text, "Not really");
            EXPECT_EQ(question->AcceeptBtn->sprite(), "button_green");
            EXPECT_EQ(question->NoBtn->sprite(), "button_red");
            question->OnAcceptButtonPressed();
            EXPECT_EQ(h.review().requests.size(), 1u) << "the store's review flow is asked";
            EXPECT_TRUE(question->isClosing());
            EXPECT_EQ(TakeEvents(), (Events{"a_main_evaluate_yes", "a_main_evaluate_yes"}));
            // The scripted store answers only here, after the question has already begun to close,
            // so the answer must still be stored without the popup staying open.
            h.review().Reply("success");
            EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HaveEvaluated.Name), 1);
        }
        // Empties the stack from the top, one closing time per popup, so that Top cannot find this
        // case's question during the next case.
        while (!screen->CurrentPopups.empty()) {
            screen->CloseCurrentPopup();
            h.RunFor(0.6f);
        }
    }
}

TEST_F(EndGamePopupsTest, RefusingTheRatingQuestionIsReportedAsSuch) {
    screen->OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [](ConfirmationPopup& q) {
        q.SetInfo(ConfirmationType::evaluate, "Having fun?", "", {}, "Evaluate", "Not really");
    });
    h.Frames(4);
    // Closing without accepting is the refusal, and it has its own event.
    Top<ConfirmationPopup>()->Close();
    EXPECT_EQ(TakeEvents(), (Events{"a_main_evaluate_close"}));
}

TEST_F(EndGamePopupsTest, EachBoosterGiftIsGivenOnceByWhicheverButtonReachesItFirst) {
    struct Step {
        int level;
        bool next;
        Type given;  // SuperAim: nothing given
    };
    // The rows share one stored state and must stay in this order. Level 5 gives nothing on close,
    // the horizontal bomb on next, and nothing when next is pressed a second time. The row for
    // level 6 expects nothing only because level 4 comes before it.
    const Step steps[] =
        {
            {5, false, Type::SuperAim},      {5, true, Type::HorizontalBomb},
            {5, true, Type::SuperAim},       {4, false, Type::CircleBomb},
            {6, true, Type::SuperAim},  // the circle bomb's gift was taken on level 4
            {8, false, Type::RainbowBubble}, {4, true, Type::SuperAim},
            {3, true, Type::SuperAim},
        };
    int before[BoosterStock::kKinds] = {};
    for (const Step& s : steps) {
        for (int i = 0; i < BoosterStock::kKinds; ++i)
            before[i] = BoosterStock::Get(static_cast<Type>(i));
        WinPopup* win = Win(s.level);
        ASSERT_NE(win, nullptr);
        if (s.next)
            win->DoWinNext();
        else
            win->DoCloseNext();
        // Differences are compared, not totals, so the starting stock and the gifts of earlier
        // rows do not matter. The row's own gift must have grown by exactly one and the other
        // compared kinds by nothing.
        for (int i = 1; i < BoosterStock::kKinds; ++i)
            EXPECT_EQ(BoosterStock::Get(static_cast<Type>(i)) - before[i],
                      static_cast<Type>(i) == s.given ? 1 : 0)
                << "level " << s.level << (s.next ? " next" : " close") << ", booster " << i;
        // Both ways out leave the scene for the map, so the next row needs a new screen. The
        // stored gifts survive this.
        Rebuild();
    }
}

TEST_F(EndGamePopupsTest, LeavingReportsTheLevelAndAsksForAnInterstitialFromLevel6) {
    struct Case {
        int level;
        bool win;
        bool next;
        const char* event;
        bool interstitial;
    };
    // Levels 5 and 6 stand on either side of the limit for the interstitial; level 9 shows that a
    // lost level follows the same limit.
    for (Case c : {Case{5, true, false, "a_gq_ok_close 5", false},
                   Case{6, true, true, "a_gq_ok_next 6", true},
                   Case{9, false, false, "a_gq_fail_close 9", true}}) {
        screen->level = c.level;
        // The two branches have different pointer types, so one is cast to the common base to give
        // the conditional expression a single type.
        EndGamePopup* popup = c.win ? static_cast<EndGamePopup*>(Open<WinPopup>("WinPopup"))
                                    : Open<LosePopup>("LosePopup");
        // 25 s is longer than the 20 that SetUp puts into adCd. Events gathered during the wait
        // are dropped before the button is pressed.
        h.RunFor(25.0f);  // past the interstitial pacing
        TakeEvents();
        if (c.next)
            popup->OnNextButtonPressed();
        else
            popup->OnCloseButtonPressed();
        Events events = TakeEvents();
        ASSERT_FALSE(events.empty());
        // Leaving may report more than one event, so only the first is compared in full and the
        // interstitial is counted separately.
        EXPECT_EQ(events.front(), c.event);
        EXPECT_EQ(std::count(events.begin(), events.end(), "a_gq_inter"), c.interstitial ? 1 : 0)
            << c.level;
        Rebuild();
    }
}

}  // namespace
}  // namespace qy
