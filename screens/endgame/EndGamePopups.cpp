/*
 * Runs the popups shown when a level ends, for a win or a loss. Start plays the opening sound,
 * stores the level number and adds one to a saved count of ends; the button handlers then use that
 * stored level for their reports, the interstitial rule and the gifts. The win popup builds on
 * this: it may follow Start with a rating question, and its own two handlers give a booster before
 * passing on to the shared ones. Whatever touches the running level goes through controller(),
 * which is null away from the game screen.
 */
#include "screens/endgame/EndGamePopups.hpp"

#include <algorithm>
#include <span>

#include "audio/SoundPlayer.hpp"
#include "economy/BoosterStock.hpp"
#include "economy/CheckForFreeLives.hpp"
#include "economy/CoinsSystem.hpp"
#include "economy/LivesSystem.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/widgets/EndGameGoalWidget.hpp"
#include "rules/widgets/LevelGoalWidget.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/ScreenTransition.hpp"
#include "screens/endgame/ConfirmationPopup.hpp"
#include "screens/endgame/LevelController.hpp"
#include "services/ADManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/GoogleInAppReview.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"

namespace qy {

namespace {

// Canvas units between the centres of two goal rows.
constexpr float kGoalRowSpacing = 170.0f;

void Report(std::string_view event, int value) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendEvent(event, value);
}

void Report(std::string_view event) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

// The level the board was built for; the controller's when no factory is found.
int CurrentLevel(const LevelController* controller) {
    // A level of 0 or less on the factory counts as not set, so the controller is asked instead;
    // with neither, the result is 0, which matches no gift and stays below the interstitial limit.
    if (GameObject* factory = GameObject::Find("BubbleFactory"))
        if (auto* f = factory->GetComponent<BubbleFactory>(); f && f->Level > 0) return f->Level;
    return controller ? controller->CurrentLevel() : 0;
}

}  // namespace

// The controller is looked up afresh on each call through the parent screen's components. A
// non-null result also proves that ParentScreen is set, and the handlers rely on that when they
// use it unchecked afterwards.
LevelController* EndGamePopup::controller() const {
    BaseScreen* screen = ParentScreen.get();
    return screen ? FindLevelController(&screen->gameObject()) : nullptr;
}

void EndGamePopup::Start() {
    Popup::Start();
    if (PlayerPrefs::GetInt(PrefKeys::SoundEnabled.Name, PrefKeys::SoundEnabled.Default) == 1 &&
        !openSound.empty())
        SoundPlayer::PlaySoundFx(openSound);
    // The buttons and GiveGift read this stored number, which is 0 until Start has run.
    level = CurrentLevel(controller());
    const std::string_view counter = PrefKeys::PlayNumToShowEvaluate.Name;
    // Wins and losses both count, since both popups run this Start. A negative stored value is
    // treated as 0, so the count resumes at 1.
    PlayerPrefs::SetInt(counter, std::max(PlayerPrefs::GetInt(counter, 0), 0) + 1);
}

void EndGamePopup::SetScore(int score) {
    const std::string text = std::to_string(score);
    if (scoreText) scoreText->SetText(text);
    if (scoreTextBorder) scoreTextBorder->SetText(text);
}

void EndGamePopup::SetGoals(const LevelGoalsWidget& goalsWidget,
                            const std::vector<bool>& completed) {
    // Without a goal group the rows hang directly under the popup itself.
    Transform* parent = goalGroup ? &goalGroup->transform() : &transform();
    auto source = Resources::LoadTemplate(endGameGoalWidgetTemplate);
    for (std::size_t i = 0; i < goalsWidget.goalWidgets.size(); ++i) {
        GameObject* counter = goalsWidget.goalWidgets[i].get();
        const LevelGoalWidget* widget =
            counter ? counter->GetComponent<LevelGoalWidget>() : nullptr;
        GameObject* row = Instantiate(source, parent);
        // A missing template would fail for each goal alike, so one error is logged and the
        // remaining rows are skipped.
        if (!row) {
            Debug::LogError("end popup: no goal row template \"" + endGameGoalWidgetTemplate +
                            "\"");
            return;
        }
        // Rows side by side, centred under the score.
        if (auto* rect = row->GetComponent<RectTransform>()) {
            // Half the index range is taken off each index to centre the rows: three goals have
            // middle 1 and sit at -170, 0 and 170, two goals have middle 0.5 and sit at -85 and
            // 85.
            const float middle = (static_cast<float>(goalsWidget.goalWidgets.size()) - 1) / 2;
            rect->anchoredPosition = {(static_cast<float>(i) - middle) * kGoalRowSpacing, 0.0f};
        }
        auto* rowWidget = row->GetComponent<EndGameGoalWidget>();
        // A goal beyond the end of completed counts as not met. A row whose counter is missing
        // keeps its place but is not initialized.
        if (rowWidget && widget)
            rowWidget->Initialize(i < completed.size() && completed[i], *widget);
    }
}

void EndGamePopup::ShowInterstitialFromLevel6() {
    if (level < 6) return;
    if (ADManager* ads = ADManager::Instance()) ads->ShowInterstitial();
}

void EndGamePopup::Leave() {
    if (auto* transition = GetComponent<ScreenTransition>()) transition->PerformTransition();
}

void EndGamePopup::OnCloseButtonPressed() {
    Report(Win ? "a_gq_ok_close" : "a_gq_fail_close", level);
    ShowInterstitialFromLevel6();
    Leave();
}

void EndGamePopup::OnNextButtonPressed() {
    Report("a_gq_ok_next", level);
    ShowInterstitialFromLevel6();
    Leave();
}

// The report and the interstitial come first and use the stored level number; the local pointer
// declared further down hides that member for the rest of the method.
void EndGamePopup::OnReplayButtonPressed() {
    Report(Win ? "a_gq_ok_replay" : "a_gq_fail_retry", level);
    ShowInterstitialFromLevel6();
    MessageCenter::SendMessage("ResetTxt");
    LevelController* level = controller();
    if (!level) return;
    // This handler checks for a life but takes none itself. With no life left, the popup stays
    // open beneath the offer to buy lives.
    if (LivesSystem::Lives(CoinsSystem::Shared().GameConfig()) >= 1) {
        level->RestartGame();
        level->CloseTopCanvas();
        Close();
    } else {
        ParentScreen->OpenPopup<Popup>("Popups/BuyLivesPopup");
    }
}

void WinPopup::Start() {
    EndGamePopup::Start();
    const bool evaluated =
        PlayerPrefs::GetInt(PrefKeys::HaveEvaluated.Name, PrefKeys::HaveEvaluated.Default) != 0;
    // The base Start has already counted this popup, so from a count of 0 the test first passes at
    // the fifteenth end (15 > 14). If that end is a loss, the question waits for the next win.
    if (!evaluated &&
        PlayerPrefs::GetInt(PrefKeys::PlayNumToShowEvaluate.Name, 0) > kEndsBeforeRatingQuestion)
        AskForRating();
}

void WinPopup::AskForRating() {
    // The count restarts before the question is shown, so a player who declines is not asked again
    // until fifteen more ends have been counted.
    PlayerPrefs::SetInt(PrefKeys::PlayNumToShowEvaluate.Name, 0);
    Report("a_main_evaluate");
    if (!controller()) return;
    ParentScreen->OpenPopup<ConfirmationPopup>(
        "Popups/ConfirmationPopup", [](ConfirmationPopup& question) {
            // The handler below refers to the question popup by reference, so it must not run
            // after that popup is gone.
            question.SetInfo(
                ConfirmationType::evaluate, "Having fun?", "Are you enjoying Quillamy! ?",
                [&question] {
                    question.EvaluateYes = true;
                    Report("a_main_evaluate_yes");
                    if (GoogleInAppReview* review = GoogleInAppReview::Instance())
                        review->CallAndroid();
                    question.Close();
                },
                "Evaluate", "Not really");
        });
}

void WinPopup::SetStars(int stars) {
    struct Slot {
        Ref<Image>& star;
        Ref<ParticleSystem>& particles;
    };
    Slot slots[] = {{star1, star1Particles}, {star2, star2Particles}, {star3, star3Particles}};
    // The loop starts at the first star not earned: 2 stars grey the third alone, 0 or less grey
    // all three, and 3 or more change nothing. Stars are never switched back on here, so a second
    // call with a higher number would not restore them.
    for (int i = std::clamp(stars, 0, 3); i < 3; ++i) {
        if (slots[i].star) slots[i].star->SetSprite(disabledStarSprite);
        if (slots[i].particles) slots[i].particles->gameObject().SetActive(false);
    }
}

void WinPopup::GiveGift(bool next) {
    using Type = PurchasableBoosterBubbleType;
    struct Gift {
        int level;
        const IntPref& flag;
        Type type;
    };
    // Next and Close hand out the three gifts on different levels; the flags are shared, so
    // each gift is given once, by whichever button reaches it first.
    static const Gift onNext[] = {{4, PrefKeys::RewardedBooster1, Type::RainbowBubble},
                                  {5, PrefKeys::RewardedBooster2, Type::HorizontalBomb},
                                  {6, PrefKeys::RewardedBooster3, Type::CircleBomb}};
    static const Gift onClose[] = {{4, PrefKeys::RewardedBooster3, Type::CircleBomb},
                                   {6, PrefKeys::RewardedBooster2, Type::HorizontalBomb},
                                   {8, PrefKeys::RewardedBooster1, Type::RainbowBubble}};
    // The level must match exactly. Closing on level 4 gives the CircleBomb and uses up
    // RewardedBooster3, so Next on level 6 then gives nothing. The flag passed to GiveOnce must
    // therefore stay the same for a given booster in both tables.
    for (const Gift& gift : next ? std::span<const Gift>(onNext) : std::span<const Gift>(onClose))
        if (gift.level == level) BoosterStock::GiveOnce(gift.flag, gift.type);
}

void WinPopup::DoWinNext() {
    // The gift comes before the shared handler, because that one ends by starting the transition
    // away from this screen.
    GiveGift(true);
    OnNextButtonPressed();
}

void WinPopup::DoCloseNext() {
    GiveGift(false);
    OnCloseButtonPressed();
}

}  // namespace qy
