#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/ShotResolver.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/board/ScreenLayoutInfo.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/loop/Routine.hpp"
#include "platform/math/Vector2.hpp"
#include "rules/GameState.hpp"
#include "rules/ShotWatcher.hpp"
#include "rules/roles/BoardScroll.hpp"
#include "rules/roles/PlayerQueue.hpp"
#include "rules/roles/RoleRef.hpp"
#include "rules/roles/RulesScreen.hpp"

namespace qy {

class BoardBubbleCounter;
class BubbleFactory;
class ColorBubble;
class FxPool;
class GameUi;
class Leaf;
class Level;
class ObjectPool;
class ParamData;
struct GameConfiguration;
struct LevelInfo;

// The rules controller of one level in play: it owns the attempt's counters and phase,
// settles every shot that lands, resolves matches, specials, covers and blockers, lets
// groups that no longer hang fall, and checks the goals once a shot has settled.
//
// Wiring. GameLogic is one component of the game scene. Its collaborators are fields:
//   - gameScreen (the level controller's RulesScreen role) and gameScroll (the board
//     scroll's BoardScroll role): handed over by the level controller as it sets up the scene
//     (`logic->gameScreen = this;`). When empty they are looked up on the objects named
//     "GameScreen" and "GameScroll" the first time they are needed.
//   - playerBubbles, bubbleFactory, fxPool, scoreTextPool, gameUi, BubbleNum: template fields
//     (or set by the controller). gameConfig defaults to the loaded tuning record.
// The level itself comes with SetGameInfo after the controller has built the board; it stays
// owned by the controller, which keeps it alive for the whole attempt.
//
// Time. One shot: contact and placement at t = 0; the shot moves into its cell over
// kPlacementMoveTime and is resolved then; a ripple bursts its k-th bubble at
// k * kRippleStep + kExplodeToDestroy after it starts; the floating pass follows the last
// burst, drops what no longer hangs kFloatingRemovalDelay later, and the goal check follows.
class GameLogic : public ShotResolver {
  public:
    static constexpr float kPlacementMoveTime = 0.02f;
    static constexpr float kRippleStep = 0.08f;
    static constexpr float kExplodeToDestroy = 0.03f;
    static constexpr float kFloatingRemovalDelay = 0.04f;
    static constexpr int kRingCap = 20;
    static constexpr int kNumBubblesNeededForMatch = 3;
    // Push on the rows around a settling shot, nearest row first.
    static constexpr float kPushStrengths[3] = {0.2f, 0.132f, 0.066f};
    static constexpr float kBubbleHitStrength = 0.2f;
    static constexpr float kVoidChainSpeed = 0.04f;
    static constexpr float kVoidChainFinishDelay = 0.5f;
    static constexpr float kCoverBreakDelay = 0.1f;
    static constexpr int kEnergyBubbleReach = 2;

    // ---- References (see Wiring above) ----
    RoleRef<RulesScreen> gameScreen;
    RoleRef<BoardScroll> gameScroll;
    Ref<PlayerQueue> playerBubbles;
    Ref<qy::BubbleFactory> bubbleFactory;
    Ref<qy::FxPool> fxPool;
    // The pool of floating score texts ("Prefabs/ScoreText").
    Ref<ObjectPool> scoreTextPool;
    Ref<GameUi> gameUi;
    Ref<BoardBubbleCounter> BubbleNum;
    // The tuning record; null means GameConfiguration::Current().
    const GameConfiguration* gameConfig = nullptr;
    // Told of every bubble that bursts or falls out of its cell; null in the game itself.
    ShotWatcher* watcher = nullptr;

    // ---- State ----
    qy::GameState& GameState() { return *state_; }
    const qy::GameState& GameState() const { return *state_; }
    bool GameStarted() const { return gameStarted_; }
    bool GameWon() const { return gameWon_; }
    bool GameLost() const { return gameLost_; }
    bool IsChainingVoids() const { return isChainingVoids_; }
    // Some of a shot's resolution is still scheduled: a ripple step, the floating pass, the
    // void chain or a breaking cover. The level ends or play goes on only once it is false.
    bool IsResolving() const { return pendingRoutines_ > 0; }
    // The next bubble destroyed shows the queue's stop-bubble effect (set again by the queue
    // for every shot).
    bool CanShowLight = true;

    Level* level = nullptr;
    LevelInfo* levelInfo = nullptr;
    ScreenLayoutInfo layout;
    std::vector<std::vector<Vector2>> tilePositions;
    // One entry per column of row 0; empty entries (and an empty list) mean no leaf there.
    std::vector<Ref<Leaf>> leaves;

    Ref<Bubble> lastShotBubble;
    Ref<Bubble> lastTouchedBubble;
    bool didBubbleCollideWithTop = false;
    std::vector<Bubble*> currentExplodingBubbles;
    std::vector<UseRef<ColorBubble>> newBubbles;
    bool shouldChainVoids = false;
    int voidCounter = 0;

    GameLogic();
    ~GameLogic() override;

    // ---- Game flow ----
    // Hands over the built board: the grid, the level record, its layout and cell positions
    // and the leaves above row 0 (by column). Both lvl and lvlInfo must outlive the attempt.
    void SetGameInfo(Level& lvl, LevelInfo& lvlInfo, const ScreenLayoutInfo& layoutInfo,
                     std::vector<std::vector<Vector2>> positions,
                     std::vector<Ref<Leaf>> levelLeaves);
    void Reset();
    void StartGame();
    void EndGame();
    void ContinueGame(int numbubble);
    void RestartGame();
    // Decides win or loss once a shot has settled; does nothing once either is decided.
    void CheckGoals();
    // Scores a bubble that is destroyed or falls, and counts a collectable once.
    void OnBubbleExploded(Bubble& bubble);

    // ---- Placing the shot ----
    void HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) override;
    void HandleMatches(Bubble& shotColorBubble, int touchedRow, int touchedColumn);
    void HandleTopRowMatches(Bubble& bubble) override;
    qy::Level* GetLevel() override { return level; }
    void RunPostShootingLogic(Bubble& shotColorBubble);

    // ---- Destruction ----
    void DestroyTiles(std::vector<Bubble*> tiles, bool fall, bool transformVoids);
    // Orders the set outward by rings around the last shot; consumes the list.
    std::vector<Bubble*> SimulatedRingExplodeBubbles(std::vector<Bubble*>& bubbles);
    void RingExplodeBubbles(const std::vector<Bubble*>& bubbles, bool transformVoids);
    void DestroyBubble(Bubble& bubble, bool transformVoids);
    void DestroyBubbleFalling(Bubble& bubble);
    void RemoveFloatingBubbles();
    void UpdateAvailableColors();
    // Handler of "DoShowBobExplore": the payload bubble's burst effect.
    void DoShowBobExplore(const ParamData& payload);

    // ---- Specials, covers, blockers ----
    bool ResolveTouchedBoosterBubbles(Bubble& shotBubble);
    void ResolveTouchedClouds(Bubble& shotBubble);
    void RemoveCover(ColorBubble& bubble);
    void DestroyStones(Bubble& bubble);
    std::vector<ColorBubble*> TransformVoidBubbles(ColorBubble& bubble);
    void DestroyLeaf(int column);

    // Time spent in the rules' own code (nested calls counted once) since the last reset: what
    // the benchmarks price a shot by, without the engine's frame around it.
    std::chrono::nanoseconds WorkTime() const { return workTime_; }
    void ResetWorkTime() { workTime_ = {}; }

    void Start() override;
    void OnDestroy() override;

  private:
    class WorkScope {
      public:
        explicit WorkScope(GameLogic& logic);
        ~WorkScope();
        WorkScope(const WorkScope&) = delete;
        WorkScope& operator=(const WorkScope&) = delete;

      private:
        GameLogic& logic_;
    };

    // Counts a resolution routine for as long as it lives.
    class PendingScope {
      public:
        explicit PendingScope(GameLogic& logic) : logic_(logic) { ++logic_.pendingRoutines_; }
        ~PendingScope() { --logic_.pendingRoutines_; }
        PendingScope(const PendingScope&) = delete;
        PendingScope& operator=(const PendingScope&) = delete;

      private:
        GameLogic& logic_;
    };

    RulesScreen* Screen();
    BoardScroll* Scroll();
    void PerformScroll();
    const GameConfiguration& Config() const;
    bool BoardIsEmpty() const;
    void MarkAnyColourGoalComplete();
    void ResolveEnergyBubble(Bubble& shot);
    void ResolveFiredBooster(Bubble& shot);
    void PlaceEffect(ObjectPool* pool, Vector2 at);
    Vector2 EffectPosition(const Bubble& shot) const;
    void TriggerVoidChain();
    static bool IsInPlay(const Bubble* bubble);
    void ScoreAt(Bubble& bubble, Vector2 at);
    void PutInGrid(Bubble& bubble, int row, int column);
    void ClearCell(const Bubble& bubble);

    // One bubble of a ripple: when it explodes (or, with `exploded`, when it goes), and what
    // the ripple found out about it when it was scheduled.
    struct RippleBubble {
        UseRef<Bubble> bubble;
        double until = 0.0;  // engine time of its next step
        bool destroy = false;
        bool explodeFirst = false;
        bool exploded = false;
        bool done = false;
    };
    // Runs a whole ripple: each bubble's steps happen exactly when a routine of its own would
    // run them (list order within a frame, one step per bubble and frame).
    Routine Ripple(std::vector<RippleBubble> bubbles, bool transformVoids);
    // The steps due at `now`; the first pass (`starting`) runs only the bubble without a wait.
    // `first`: the first bubble not done yet, kept up to date.
    void RunRippleSteps(std::vector<RippleBubble>& bubbles, std::size_t& first, bool transformVoids,
                        double now, bool starting);
    void EndRipple();
    Routine FloatingPass();
    Routine ChainVoids();
    // Runs the goal check again once no resolution routine is left.
    Routine CheckGoalsWhenSettled();
    Routine CoverBreak(UseRef<GameObject> cover, CoverType type, Vector2 at);

    std::unique_ptr<qy::GameState> state_;
    // The floating pass's search, which remembers the board between shots.
    FloatingIslandSearch floatingSearch_;
    bool gameStarted_ = false;
    bool gameWon_ = false;
    bool gameLost_ = false;
    bool isChainingVoids_ = false;
    int pendingRoutines_ = 0;
    bool listening_ = false;
    int workDepth_ = 0;
    std::chrono::steady_clock::time_point workStart_{};
    std::chrono::nanoseconds workTime_{};
};

}  // namespace qy
