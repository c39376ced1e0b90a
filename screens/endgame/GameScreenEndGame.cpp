// The level controller's side of the end, pause and booster popups: what GameScreen does when
// they call it, and how it fills them in when it opens them.
#include <vector>

#include "economy/CheckForFreeLives.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "rules/GameLogic.hpp"
#include "rules/GoalRules.hpp"
#include "rules/widgets/LevelGoalsWidget.hpp"
#include "screens/endgame/EndGamePopups.hpp"
#include "screens/endgame/OutOfBubblesPopup.hpp"
#include "screens/endgame/PausePopup.hpp"
#include "screens/game/GameScreen.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {

namespace {

// Which of the level's goals the attempt met, in the order of the goals bar.
std::vector<bool> GoalsMet(const LevelInfo& info, const GameLogic* logic) {
    std::vector<bool> met;
    // Adds one entry per goal, so that index i here matches counter i in SetGoals. Without the
    // rules object each goal counts as not met.
    for (const LevelGoal& goal : info.Goals)
        met.push_back(logic && IsComplete(goal, logic->GameState()));
    return met;
}

}  // namespace

void GameScreen::SetUpEconomy() {
    // A level costs a life when it is lost or left, and the countdown gives lives back
    // during play too.
    if (!FreeLivesChecker) FreeLivesChecker = CheckForFreeLives::Find();
    // An existing checker is reused, and one is created if the scene has none, so that lives keep
    // coming back during play.
    if (!FreeLivesChecker)
        FreeLivesChecker =
            GameObject::Create("FreeLives")->AddComponent<CheckForFreeLives>(GameConfig);
    GameObject* slot = GameObject::Find("BoosterRow");
    // A slot that already has a child is left alone, so calling this again does not add a second
    // row of boosters.
    if (!slot || slot->transform().childCount() > 0) return;
    GameObject* row =
        Instantiate(Resources::LoadTemplate("Prefabs/InGameBoosters"), &slot->transform());
    if (auto* widget = row ? row->GetComponent<InGameBoostersWidget>() : nullptr)
        widget->Initialize(GameConfig, levelInfo);
}

// This and the next two calls pass straight to the rules and do nothing while there are none.
void GameScreen::ContinueGame(int bubbles) {
    if (GameLogic) GameLogic->ContinueGame(bubbles);
}

void GameScreen::RestartGame() {
    if (GameLogic) GameLogic->RestartGame();
}

void GameScreen::StartGame() {
    if (GameLogic) GameLogic->StartGame();
}

// With no rules there is no chain, so the pause popup is then free to unlock input.
bool GameScreen::IsChainingVoids() const {
    return GameLogic && GameLogic->IsChainingVoids();
}

// A missing queue reads as 0, which makes the free bubble button and popup refuse, since both ask
// for at least 1.
int GameScreen::NumBubblesLeft() const {
    return PlayerBubbles ? PlayerBubbles->NumBubblesLeft : 0;
}

void GameScreen::AddBubbles(int count) {
    if (PlayerBubbles) PlayerBubbles->AddBubbles(count);
}

bool GameScreen::HasSpecialBubble() const {
    return PlayerBubbles && PlayerBubbles->IsSpecialBubbleActive;
}

bool GameScreen::IsPlayingEndGameSequence() const {
    return PlayerBubbles && PlayerBubbles->isPlayingEndGameSequence;
}

// The queue and its shooter can each be absent, so both are checked before the shooter is asked.
bool GameScreen::IsSuperAimEnabled() const {
    return PlayerBubbles && PlayerBubbles->Shooter && PlayerBubbles->Shooter->IsSuperAimEnabled();
}

void GameScreen::ApplyBooster(PurchasableBoosterBubbleType type) {
    if (!PlayerBubbles) return;
    // SuperAim changes how the shooter aims and puts no bubble in the queue, so it must return
    // before the call that creates one.
    if (type == PurchasableBoosterBubbleType::SuperAim) {
        if (PlayerBubbles->Shooter) PlayerBubbles->Shooter->ApplySuperAim();
        return;
    }
    PlayerBubbles->CreatePurchasableBoosterBubble(type);
}

void GameScreen::OpenWinPopup() {
    // The callback fills the popup from this screen's state. With no goals bar there are no
    // counters to copy, so the goal rows are left out while the stars and score are still set.
    OpenPopup<WinPopup>("Popups/WinPopup", [this](WinPopup& popup) {
        popup.Win = true;
        popup.SetStars(lastWinStars_);
        popup.SetScore(CurrentScore());
        if (LevelGoalsWidget)
            popup.SetGoals(*LevelGoalsWidget, GoalsMet(levelInfo, GameLogic.get()));
    });
}

void GameScreen::OpenLosePopupNow() {
    OpenPopup<LosePopup>("Popups/LosePopup", [this](LosePopup& popup) {
        // This flag makes the shared close and replay handlers report a failed level instead of a
        // won one. No stars are set, as the lose popup has none.
        popup.Win = false;
        popup.SetScore(CurrentScore());
        if (LevelGoalsWidget)
            popup.SetGoals(*LevelGoalsWidget, GoalsMet(levelInfo, GameLogic.get()));
    });
}

void GameScreen::OpenOutOfBubblesPopup() {
    // The offer is copied into the callback, so the popup shows the price and buttons of this
    // offer even if lastOffer_ changes later. Its first flag becomes ShowAdsButton, which controls
    // the video and free choices.
    const ContinueOffer offer = lastOffer_;
    OpenPopup<OutOfBubblesPopup>("Popups/OutOfBubblesPopup", [this, offer](OutOfBubblesPopup& p) {
        p.SetInfo(this, offer.price, offer.first);
    });
}

void GameScreen::OpenPausePopup() {
    // Needs no filling in, because the pause popup reads its music and sound switches from the
    // preferences in its own Start.
    OpenPopup<PausePopup>("Popups/PausePopup");
}

}  // namespace qy
