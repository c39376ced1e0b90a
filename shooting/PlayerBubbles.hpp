#pragma once

#include "level/board/BubbleTypes.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/bubbles/Bubble.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "rules/roles/PlayerQueue.hpp"

namespace qy {

class BubbleFactory;
class BubblePool;
class GameLogic;
class Image;
class RectTransform;
class Shooter;
class ShootingScreen;
class Text;

// The bubbles the player shoots: the one in the launcher (primary), the next one beside it
// (secondary) and the one fired next (current: the primary, or a special bubble laid over it);
// the count of shots left and its display; the swap; the energy orb that a falling bubble's
// star charges; purchased booster bubbles; the continue after running out; and the bonus
// throws of the shots left after a win.
class PlayerBubbles : public PlayerQueue {
  public:
    static constexpr float kOrbStep = 0.05f;
    static constexpr float kOrbFillTime = 0.1f;
    static constexpr float kRefillMove = 0.25f;
    static constexpr float kNextSecondaryDelay = 0.2f;
    static constexpr float kSwapMove = 0.3f;
    static constexpr float kChangeBubbleTime = 0.04f;
    static constexpr float kEnergyMove = 0.2f;
    static constexpr float kWarningDelay = 1.5f;
    static constexpr float kWarningHalfCycle = 0.75f;
    static constexpr int kWarningShots = 3;
    static constexpr float kWinThrowGap = 0.1f;
    static constexpr float kWinThrowMove = 0.5f;
    static constexpr float kStopBubbleTime = 1.0f;
    // Bubbles below this world height are not on the board (the launcher, the next slot,
    // falling bubbles).
    static constexpr float kLowestBoardY = -1.0f;

    Ref<GameObject> GameScreen;
    Ref<qy::GameLogic> GameLogic;
    Ref<qy::BubblePool> BubblePool;
    Ref<qy::BubbleFactory> BubbleFactory;
    Ref<qy::Shooter> Shooter;
    Ref<GameObject> EnergyOrb;
    Ref<Image> EnergyOrbFill;
    Ref<GameObject> SwapBubblesIcon;
    Ref<RectTransform> primaryBubblePivot;
    Ref<RectTransform> secondaryBubblePivot;
    Ref<Text> numBubblesText;
    Ref<Text> numBubblesTextBorder;
    Ref<GameObject> LoadAlready;
    Ref<GameObject> ShowStopBubbleobj;

    LevelInfo currentLevelInfo;
    UseRef<Bubble> primaryBubble;
    UseRef<Bubble> secondaryBubble;
    UseRef<Bubble> currentBubble;
    bool IsSpecialBubbleActive = false;
    float energyOrbFillLevel = 0.0f;
    bool isPlayingEndGameSequence = false;
    Color startcolor = Color::white();
    bool ISChangingBubble = false;
    bool GameEnded = false;
    bool CanMove = true;
    bool IsSpecial = false;

    bool HasBubblesLeftToShoot() const override { return static_cast<bool>(primaryBubble); }
    bool swappingBubbles() const { return swappingBubbles_; }
    bool spawningNextBubbles() const { return spawningNextBubbles_; }

    void Initialize(const LevelInfo& levelInfo);
    Routine SpawnInitialBubbles();
    void BirthFirstBubble();
    void ShootBubble(Vector2 shootDir, Vector2 hitPoint, bool nearWall, Vector2 overPos);
    void ProcessInput(GameObject* object);
    void SwapBubbles();
    void MoveNextBubble();
    void SpecialChange();
    void ResetTxt();
    void ChangeBubble();
    void CreateEnergyBubble();
    void FillEnergyOrb();
    void SetActiveBoom();
    void OnSpecialBubbleShot() override;
    void CreatePurchasableBoosterBubble(PurchasableBoosterBubbleType type);
    void OnGameEnded() override { GameEnded = true; }
    void OnGameContinued(int numbubbles) override;
    void AddBubbles(int addnum);
    void PlayEndOfGameSequence() override;
    bool IsPlayingEndGameSequence() const { return isPlayingEndGameSequence; }
    void ShowStopBubble(Vector2 position) override;
    void Dcolor();

    // Where the launcher and the next-bubble slot stand in the world.
    Vector2 PrimarySlot() const;
    Vector2 SecondarySlot() const;
    // Puts the shooter and the resting bubbles back on their slots after the view changed
    // shape (bubbles on the move are left to finish where they go).
    void SnapToSlots();

    void Start() override;
    void OnDestroy() override;

  private:
    ShootingScreen* screen() const;
    bool InputLocked() const;
    void Unlock();
    void ShowCount();
    void ShowText(const std::string& value);
    void StopWarning();
    Routine Refill(float delay);
    void CreateNextSecondaryBubble();
    void DoSwapAnimation();
    Routine ContinueSpawn();
    Routine PlayEndGameSequence();
    void DoWinBubble(Bubble& bubble, bool last);
    Bubble* Place(Bubble* bubble, Vector2 at);
    void SetPrimaryCollider(bool on);
    static void ReturnToPool(Bubble& bubble);

    bool swappingBubbles_ = false;
    bool spawningNextBubbles_ = false;
    int childcount_ = 0;
    bool listening_ = false;
};

}  // namespace qy
