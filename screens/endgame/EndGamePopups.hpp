#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Popup.hpp"

namespace qy {

class LevelController;
class LevelGoalsWidget;

// The popup at the end of a level, won or lost: the score, one row per goal with a tick or a
// cross, and the buttons that leave (to the map), go on (the next level) or replay.
class EndGamePopup : public Popup {
  public:
    Ref<Text> scoreText;
    Ref<Text> scoreTextBorder;
    Ref<GameObject> goalGroup;
    // Resource key of the goal row template (an EndGameGoalWidget).
    std::string endGameGoalWidgetTemplate = "Prefabs/EndGameGoal";
    // Played when the popup opens, when sound is on.
    std::string openSound;
    int level = 0;
    bool Win = false;

    void Start() override;

    void SetScore(int score);
    // Row i shows the picture of the goals bar's counter i, ticked when completed[i].
    void SetGoals(const LevelGoalsWidget& goalsWidget, const std::vector<bool>& completed);

    void OnCloseButtonPressed();
    void OnNextButtonPressed();
    void OnReplayButtonPressed();

    // The level controller when the popup stands on the game screen, else nullptr.
    LevelController* controller() const;

  protected:
    void ShowInterstitialFromLevel6();
    void Leave();
};

// The win popup: stars (the ones not earned greyed, their sparkles off), the one-time booster
// gifts of the early levels, and the rating question once enough levels have ended.
class WinPopup : public EndGamePopup {
  public:
    // A fresh player is asked after this many level-end popups.
    static constexpr int kEndsBeforeRatingQuestion = 14;

    Ref<Image> star1, star2, star3;
    Ref<ParticleSystem> star1Particles, star2Particles, star3Particles;
    std::string disabledStarSprite = "star_off";

    WinPopup() { Win = true; }
    void Start() override;
    void SetStars(int stars);
    void DoWinNext();
    void DoCloseNext();

  private:
    void AskForRating();
    void GiveGift(bool next);
};

class LosePopup : public EndGamePopup {};

}  // namespace qy
