#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/LifeAtStake.hpp"
#include "level/board/BubbleTypes.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/board/ScreenLayoutInfo.hpp"
#include "level/content/GameConfiguration.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/tween/Sequence.hpp"
#include "rules/roles/RulesScreen.hpp"
#include "screens/BaseScreen.hpp"
#include "screens/endgame/LevelController.hpp"
#include "shooting/ShootingScreen.hpp"

namespace qy {

class Bubble;
class BubbleFactory;
class BubblePool;
class Camera;
class CheckForFreeLives;
class FxPool;
class GameLogic;
class GameObject;
class GameUi;
class SpriteRenderer;
class LevelGoalsWidget;
class ObjectPool;
class GameScroll;
class InGameBoostersWidget;
class PlayerBubbles;
class Shooter;
class StarEnergy;

// The controller of one level, from the scene's start to leaving it: it builds the board from
// the stored level, hands it to the rules and the shooting, plays the camera intro, owns the
// input lock, opens the goals popup at the start and the win, out-of-shots, lose and pause
// popups, keeps the stars and best score of a win, and restarts or continues on request.
class GameScreen : public BaseScreen,
                   public ShootingScreen,
                   public RulesScreen,
                   public LevelController,
                   public LifeAtStake {
  public:
    static constexpr float kIntroDuration = 2.0f;
    // With the player's reduced-motion switch on, the camera does not travel: the intro is
    // this short pause on the board, and bubbles do not shake on impact.
    static constexpr float kReducedIntroDuration = 0.5f;
    static constexpr float kUnlockAfterIntro = 0.1f;
    static constexpr float kRestartIntroDelay = 0.55f;
    // The top line stands this many tile heights above row 0; leaves hang one tile above it.
    static constexpr float kTopLineRaise = 0.6f;
    static constexpr float kShakeOut = 0.08f;
    static constexpr float kShakeBack = 0.12f;

    // The level played when none was chosen on the map.
    int LevelNum = 1;
    GameConfiguration GameConfig = GameConfiguration::Current();

    Ref<qy::GameLogic> GameLogic;
    Ref<qy::GameScroll> GameScroll;
    Ref<qy::Shooter> Shooter;
    Ref<CheckForFreeLives> FreeLivesChecker;
    Ref<qy::BubbleFactory> BubbleFactory;
    Ref<qy::BubblePool> BubblePool;
    Ref<qy::FxPool> FxPool;
    Ref<ObjectPool> ScoreTextPool;
    // Resource keys of the line above the top row and of the level-completed banner.
    std::string TopLineTemplate;
    std::string LevelCompletedAnimationTemplate;
    Ref<qy::GameUi> GameUi;
    Ref<qy::LevelGoalsWidget> LevelGoalsWidget;
    Ref<qy::PlayerBubbles> PlayerBubbles;
    // The level's picture behind the board: a world sprite under the camera, sized to cover
    // its view once the camera is fitted.
    Ref<SpriteRenderer> BackgroundImage;
    Ref<GameObject> TopCanvas;
    Ref<GameObject> levelCompletedAnimation;
    Ref<InGameBoostersWidget> inGameBoostersWidget;
    Ref<Camera> maincamera;

    bool IsInputLockedFlag = false;
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;
    qy::Level level{0, 0};
    LevelInfo levelInfo;
    std::vector<std::vector<Vector2>> tilePositions;
    Ref<GameObject> topLine;
    std::vector<Ref<GameObject>> leaves;
    // The multiplier of the next continue offer's price (1, 2, 4, ...), as continuePrice_
    // keeps it.
    int RestartNum = 1;
    Vector2 CameraStartPos;
    Ref<qy::StarEnergy> StarEnergy;

    GameScreen();

    // The level's layout as the grid queries need it (sizes and the base line).
    const ScreenLayoutInfo& layout() const { return layout_; }

    // ShootingScreen.
    bool CanPlayerShoot() const override;
    bool IsInputLocked() const override { return IsInputLockedFlag; }
    // (LockInput and UnlockInput serve the rules and the popups too.)
    void LockInput() override;
    void UnlockInput() override;
    bool IsPopupOpen() const override { return !CurrentPopups.empty(); }
    void CloseLevelCompletedAnimation() override;

    // LevelController (the end popups, the pause popup and the booster row).
    int CurrentLevel() const override { return levelInfo.Number; }
    void ContinueGame(int bubbles) override;
    void RestartGame() override;
    void OpenLosePopup() override { OpenLosePopupAsync(); }
    void StartGame() override;
    bool IsChainingVoids() const override;
    int NumBubblesLeft() const override;
    void AddBubbles(int count) override;
    bool HasSpecialBubble() const override;
    bool IsPlayingEndGameSequence() const override;
    bool IsSuperAimEnabled() const override;

    // LifeAtStake: closing the game now costs a life unless the level is won or its loss has
    // already taken one.
    bool IsLifeAtStake() const override;

    // Loads the stored level (or LevelNum), builds it and hands it to the rules and the
    // shooting.
    void InitializeLevel() override;
    // Takes the running attempt down before InitializeLevel builds the next one.
    void OnGameRestarted() override;
    void OnGameContinued() override;
    void CreateLevel();
    void DrawTopLine();
    void DrawTopLeaves();
    float GetTopRowHeight() const;
    // The intro: the camera starts at the top row and glides back in 2 s, then the goals
    // popup opens and play is let in (a short pause with no camera travel under reduced
    // motion).
    void ShowCamera();
    // The player's "reduced_motion" switch, read when it is needed.
    static bool ReducedMotion();

    void OpenWinPopupAsync() override;
    void OpenLosePopupAsync();
    void OpenOutOfBubblesPopupAsync() override;
    void OpenLevelCompletedAnimation() override;
    void OpenTopCanvas() override;
    void CloseTopCanvas() override;
    void OnPauseButtonPressed();
    void PenalizePlayer();
    void ApplyBooster(PurchasableBoosterBubbleType type) override;

    // The impact shake of the bubbles next to a settled shot.
    void MoveNeighbours(Bubble& shotColorBubble, int row, float strength) override;
    // The shake of one bubble: its picture (and its cover, when it has one) moves out along
    // the direction and back; the sequence returned is the cover's when there is one.
    Sequence ShakeBubble(Bubble& bubble, Vector2 direction, float strength);
    void ShakeBubble(Bubble& bubble, Vector2 direction, float strength,
                     std::function<void()> onDone) override;

    // Stars shown for a score: 3, 2, 1 or 0 by the level's thresholds.
    int StarsFor(int score) const;
    // Keeps the win's stars (never fewer than stored) and best score; returns the stars shown.
    int SaveLevelResult(int score);
    // What the out-of-shots popup is handed: the price of this offer and whether it is the
    // attempt's first.
    struct ContinueOffer {
        int price = 0;
        bool first = true;
    };
    const ContinueOffer& lastContinueOffer() const { return lastOffer_; }
    // Stars shown by the last win (0 to 3).
    int lastWinStars() const { return lastWinStars_; }

    // The continue price of the next out-of-shots offer.
    int NextContinuePrice() const {
        return continuePrice_.multiplier() * GameConfig.ExtraBubblesCost;
    }

    // Every popup key this screen asked for, in order (the end popups of a level arrive
    // from their own templates; this is what the screen requested).
    const std::vector<std::string>& popupRequests() const { return popupRequests_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The game's picture changed shape (the window was resized): the camera is fitted to the
    // board's width again with the base line where it was, and what stands at the screen's
    // edges or on interface slots (walls, background, launcher and next bubble) follows.
    void RefitView();

  private:
    int CurrentScore() const;
    void MeasureTile();
    // The height in screen pixels of the interface strip along the top (score, goals).
    float TopStripPixels() const;
    void InitializePools();
    void ShowBackground();
    void OnWin();
    void ReturnCovers();
    void ResetPools();
    void Request(const std::string& key) { popupRequests_.push_back(key); }
    // Which goals the end popups tick: every one after a win; after a loss those the
    // counters met (the board-clearing goal is met only by a win).
    std::vector<bool> CompletedGoals(bool win) const;
    Routine WinRoutine();
    Routine LoseRoutine();
    Routine OutOfBubblesRoutine();
    void AfterIntro();

    ScreenLayoutInfo layout_;
    ContinueOffer lastOffer_;
    qy::ContinuePrice continuePrice_;
    int lastWinStars_ = 0;
    std::vector<std::string> popupRequests_;
    bool started_ = false;
    // The lose popup took this attempt's life.
    bool penalized_ = false;
    // The picture size the camera was last fitted for.
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    bool introRunning_ = false;
};

}  // namespace qy
