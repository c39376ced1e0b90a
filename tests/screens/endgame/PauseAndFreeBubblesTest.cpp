#include <gtest/gtest.h>

#include <algorithm>

#include "screens/endgame/ConfirmationPopup.hpp"
#include "screens/endgame/FreeBubbles.hpp"
#include "screens/endgame/PausePopup.hpp"
#include "tests/screens/endgame/EndGameScene.hpp"

namespace qy {
namespace {

using test::EndGameScene;

class PauseTest : public EndGameScene {
  protected:
    // The member pointer lets the restart and quit buttons share one path: press, wait four frames
    // for the question, fetch it from the top. The result is null if another popup is on top.
    // Events are kept here, unlike in Open.
    ConfirmationPopup* Confirm(void (PausePopup::*press)(), PausePopup* pause) {
        (pause->*press)();
        h.Frames(4);
        return Top<ConfirmationPopup>();
    }
};

TEST_F(PauseTest, TheSwitchesAreStoredReportedAndShownWhenThePauseOpensAgain) {
    PlayerPrefs::SetInt(PrefKeys::SoundEnabled.Name, 1);
    PlayerPrefs::SetInt(PrefKeys::MusicEnabled.Name, 1);
    PausePopup* pause = Open<PausePopup>("PausePopup");
    ASSERT_NE(pause, nullptr);
    pause->OnSoundButtonPressed();
    pause->OnMusicButtonPressed();
    pause->OnMusicButtonPressed();
    // Sound is switched once and ends at 0. Music is switched twice, off and on again, so it
    // reports both changes and ends at 1.
    EXPECT_EQ(TakeEvents(),
              (Events{"a_gq_stop_sound_close", "a_gq_stop_bgm_close", "a_gq_stop_bgm_open"}));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SoundEnabled.Name), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MusicEnabled.Name), 1);
    pause->Close();
    h.RunFor(0.6f);

    // A new popup has to take its icons from the stored values, as the first one is already
    // closed.
    pause = Open<PausePopup>("PausePopup");
    EXPECT_EQ(pause->soundButton->image->sprite(), "icon_sound_off");
    EXPECT_EQ(pause->musicButton->image->sprite(), "icon_music");
}

TEST_F(PauseTest, ContinuingCostsNothingAndLeavesInputLockedDuringAVoidChain) {
    // Without a chain, continuing must send the level a command; during one it must send none, so
    // the input lock stays as it was. Neither way costs a life.
    for (bool chaining : {false, true}) {
        screen->chaining = chaining;
        screen->calls.clear();
        PausePopup* pause = Open<PausePopup>("PausePopup");
        pause->OnContinueButtonPressed();
        EXPECT_EQ(TakeEvents(), (Events{"a_gq_stop_continue"}));
        EXPECT_EQ(screen->calls.empty(), chaining);
        EXPECT_TRUE(pause->isClosing());
        EXPECT_EQ(Lives(), 5);
        h.RunFor(0.6f);
    }
}

TEST_F(PauseTest, RestartingAsksFirstThenCostsALifeAndRestarts) {
    screen->level = 4;
    PausePopup* pause = Open<PausePopup>("PausePopup");
    ConfirmationPopup* question = Confirm(&PausePopup::OnRestartButtonPressed, pause);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->confirmationType, ConfirmationType::restart);
    EXPECT_EQ(question->primaryText->text, "Do you really want to restart the game?");
    EXPECT_EQ(question->secondaryText->text, "(You will lose a life)");
    EXPECT_EQ(question->Ok->text, "Yes");
    EXPECT_EQ(question->No->text, "No");
    // Closing the question counts as no: the life stays, the level hears nothing and the pause
    // popup can ask again.
    question->Close();  // no
    EXPECT_EQ(Lives(), 5);
    EXPECT_TRUE(screen->calls.empty());
    h.RunFor(0.6f);

    question = Confirm(&PausePopup::OnRestartButtonPressed, pause);
    question->OnAcceptButtonPressed();
    EXPECT_EQ(Lives(), 4);
    // The order is part of the check: input is unlocked before the restart.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"unlock", "restart"}));
    // Events have not been taken since the pause popup opened, so this single entry also proves
    // that the refused question reported nothing.
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_stop_restart 4"}));
    EXPECT_TRUE(question->isClosing());
    EXPECT_TRUE(pause->isClosing());
    EXPECT_TRUE(lives->isRunningCountdown);
}

TEST_F(PauseTest, QuittingCostsALifeAndLeavesForTheMap) {
    screen->level = 11;
    PausePopup* pause = Open<PausePopup>("PausePopup");
    ConfirmationPopup* question = Confirm(&PausePopup::OnQuitButtonPressed, pause);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->confirmationType, ConfirmationType::quit);
    EXPECT_EQ(question->primaryText->text, "Do you really want to quit the game?");
    question->OnAcceptButtonPressed();
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_stop_quit 11"}));
    EXPECT_EQ(Lives(), 4);
}

TEST_F(PauseTest, FreeBubblesForAVideoOnlyWhileShotsAreLeft) {
    GameObject* button = h.engine().CreateObject("FreeBubblesBtn");
    auto* free = button->AddComponent<FreeBubblesBtn>();
    h.Frames(1);
    free->OnFreeBubblesBtnPressed();  // no shots left
    h.Frames(4);
    EXPECT_EQ(Top<FreeBubblePopup>(), nullptr);

    screen->bubblesLeft = 2;
    free->OnFreeBubblesBtnPressed();
    h.Frames(4);
    auto* popup = Top<FreeBubblePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_adball_click"}));
    popup->OnWatchLuckyButtonPressed();
    EXPECT_EQ(TakeEvents().front(), "a_gq_adball_watch");
    // A video watched to its end under another entry point must not pay out here, so the count
    // stays at 2. The popup's own video then adds 3, which makes 5.
    WatchVideo(static_cast<int>(VideoAdEnum::OutOfBubblesPopup), true);
    EXPECT_EQ(screen->bubblesLeft, 2) << "another popup's video";
    WatchVideo(static_cast<int>(VideoAdEnum::FreeBubblePopup), true);
    EXPECT_EQ(screen->bubblesLeft, 5);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(TakeEvents(), (Events{"a_gq_adball_click_getreward"}));
}

}  // namespace
}  // namespace qy
