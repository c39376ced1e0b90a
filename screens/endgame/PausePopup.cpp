/*
 * Handles the buttons of the pause popup. Continue gives input back and closes, and the two sound
 * buttons flip a stored switch. Restart and quit each put a confirmation on the parent screen
 * first, and the work is done in the handler passed to it. Both cost a life when a level
 * controller is found.
 */
#include "screens/endgame/PausePopup.hpp"

#include "audio/SoundPlayer.hpp"
#include "economy/CheckForFreeLives.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/endgame/ConfirmationPopup.hpp"
#include "screens/endgame/LevelController.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

namespace {

void Report(std::string_view event) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

void Report(std::string_view event, int value) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(event, value);
}

// Any stored value other than 0 counts as on, and a key never written gives its default.
bool Switch(const IntPref& key) {
    return PlayerPrefs::GetInt(key.Name, key.Default) != 0;
}

void RemoveLife() {
    if (CheckForFreeLives* lives = CheckForFreeLives::Find()) lives->RemoveLife();
}

}  // namespace

LevelController* PausePopup::controller() const {
    BaseScreen* screen = ParentScreen.get();
    return screen ? FindLevelController(&screen->gameObject()) : nullptr;
}

void PausePopup::Start() {
    Popup::Start();
    if (musicButton) musicButton->SetEnabled(Switch(PrefKeys::MusicEnabled));
    if (soundButton) soundButton->SetEnabled(Switch(PrefKeys::SoundEnabled));
}

void PausePopup::OnContinueButtonPressed() {
    if (isClosing()) return;
    Report("a_gq_stop_continue");
    // While a chain of void bubbles is running, input stays locked even though the popup closes.
    if (LevelController* level = controller(); level && !level->IsChainingVoids())
        level->UnlockInput();
    Close();
}

void PausePopup::OnMusicButtonPressed() {
    // The old state is read once, and the report, the player, the preference and the button are
    // all worked out from it. If music was on, the event ends in close, 0 is stored and the button
    // shows off.
    const bool on = Switch(PrefKeys::MusicEnabled);
    Report(on ? "a_gq_stop_bgm_close" : "a_gq_stop_bgm_open");
    SoundPlayer::SetMusicEnabled(!on);
    PlayerPrefs::SetInt(PrefKeys::MusicEnabled.Name, on ? 0 : 1);
    if (musicButton) musicButton->SetEnabled(!on);
}

void PausePopup::OnSoundButtonPressed() {
    const bool on = Switch(PrefKeys::SoundEnabled);
    Report(on ? "a_gq_stop_sound_close" : "a_gq_stop_sound_open");
    // The player is told as well as the preferences, so the change takes effect at once and is
    // also remembered.
    SoundPlayer::SetSoundEnabled(!on);
    PlayerPrefs::SetInt(PrefKeys::SoundEnabled.Name, on ? 0 : 1);
    if (soundButton) soundButton->SetEnabled(!on);
}

void PausePopup::OnRestartButtonPressed() {
    if (isClosing() || !ParentScreen) return;
    // The answer comes later, when this popup may already be gone, so the handler holds a Ref and
    // checks it instead of capturing this.
    Ref<PausePopup> self(this);
    ParentScreen->OpenPopup<ConfirmationPopup>(
        "Popups/ConfirmationPopup", [self](ConfirmationPopup& question) {
            question.SetInfo(
                ConfirmationType::restart, "Do you really want to restart the game?",
                "(You will lose a life)",
                [self, &question] {
                    PausePopup* pause = self.get();
                    if (LevelController* level = pause ? pause->controller() : nullptr) {
                        // Input is unlocked under the same condition as for Continue, then the
                        // life is taken before the level starts again.
                        if (!level->IsChainingVoids()) level->UnlockInput();
                        RemoveLife();
                        level->RestartGame();
                        Report("a_gq_stop_restart", level->CurrentLevel());
                    }
                    // The question closes even if the pause popup or the controller is gone, so it
                    // cannot be left standing on the screen.
                    question.Close();
                    if (pause) pause->Close();
                },
                "Yes", "No");
        });
}

void PausePopup::OnQuitButtonPressed() {
    if (isClosing() || !ParentScreen) return;
    Ref<PausePopup> self(this);
    ParentScreen->OpenPopup<ConfirmationPopup>(
        "Popups/ConfirmationPopup", [self](ConfirmationPopup& question) {
            question.SetInfo(
                ConfirmationType::quit, "Do you really want to quit the game?",
                "(You will lose a life)",
                [self] {
                    PausePopup* pause = self.get();
                    // Without the pause popup there is no transition to perform, so the handler
                    // ends before taking a life.
                    if (!pause) return;
                    LevelController* level = pause->controller();
                    Report("a_gq_stop_quit", level ? level->CurrentLevel() : 0);
                    // The life goes before the transition starts. On a screen with no level, such
                    // as a test scene, none is taken, but the transition still runs.
                    if (level) RemoveLife();
                    if (auto* transition = pause->GetComponent<ScreenTransition>())
                        transition->PerformTransition();
                },
                "Yes", "No");
        });
}

}  // namespace qy
