/*
 * Carries a fired bubble from contact to verdict. HandleMatches settles the shot in an empty cell,
 * the placement tween then runs RunPostShootingLogic, and matches, boosters and specials go
 * through DestroyTiles, which either drops bubbles at once or starts a timed ripple. The end of a
 * ripple starts the floating pass, which drops cut-off islands and checks the goals, and may start
 * a chain from voids turned into colour bubbles. Bubbles are pooled and these routines span
 * frames, so references are tested again after a wait.
 */
#include "rules/GameLogic.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "audio/SoundPlayer.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/BombBubble.hpp"
#include "level/bubbles/BoosterBubble.hpp"
#include "level/bubbles/BubbleCover.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/ColorBombBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/bubbles/Falling.hpp"
#include "level/bubbles/HorizontalBombBubble.hpp"
#include "level/bubbles/Leaf.hpp"
#include "level/bubbles/PurchasableBoosterBubble.hpp"
#include "level/bubbles/SpecialBubble.hpp"
#include "level/content/GameConfiguration.hpp"
#include "level/goals/BubblesCollectedEvent.hpp"
#include "level/goals/CollectablesCollectedEvent.hpp"
#include "level/goals/LeavesCollectedEvent.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "level/pools/PooledObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Animator.hpp"
#include "rules/BoardBubbleCounter.hpp"
#include "rules/GoalRules.hpp"
#include "rules/widgets/CollectBubblesGoalWidget.hpp"
#include "rules/widgets/GameUi.hpp"
#include "rules/widgets/ScoreText.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/EventManager.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

bool Contains(const std::vector<Bubble*>& list, const Bubble* bubble) {
    return std::find(list.begin(), list.end(), bubble) != list.end();
}

// Returns the bubble as a colour bubble only while it wears ice. Callers use the null answer to
// mean that a burst will really remove it, since a burst on an iced bubble only takes the ice.
const ColorBubble* AsIced(const Bubble& bubble) {
    const auto* colour = BubbleAs<ColorBubble>(&bubble);
    return colour && colour->CoverType == CoverType::Ice ? colour : nullptr;
}

bool IsBlocker(const Bubble& bubble, BlockerBubbleType type) {
    const auto* blocker = BubbleAs<BlockerBubble>(&bubble);
    return blocker && blocker->Type == type;
}

// The occupied neighbour cells in LevelUtils::GetNeighbours' order, kept on the stack: every
// burst looks around itself for stones and voids.
struct Neighbours {
    // Six is enough because a cell has six neighbours; only the first n entries are filled.
    std::array<Bubble*, 6> at{};
    int n = 0;
    Bubble* const* begin() const { return at.data(); }
    Bubble* const* end() const { return at.data() + n; }
};

// Empty cells are skipped and a bubble already taken is not added twice, so n can be less than
// six.
Neighbours NeighboursOf(const Level& level, const Bubble& bubble) {
    Neighbours out;
    for (auto [r, c] : LevelUtils::NeighbourCells(bubble.Row, bubble.Column))
        if (Bubble* b = level.GetTile(r, c); b && std::find(out.begin(), out.end(), b) == out.end())
            out.at[static_cast<std::size_t>(out.n++)] = b;
    return out;
}

// Whether a blocker sits in one of the bubble's six neighbour cells.
bool BlockerBeside(const Level& level, const Bubble& bubble) {
    for (auto [r, c] : LevelUtils::NeighbourCells(bubble.Row, bubble.Column))
        if (BubbleAs<BlockerBubble>(level.GetTile(r, c))) return true;
    return false;
}

// The animator of the bubble's picture (its child 0), when it is active.
Animator* PictureAnimator(Bubble& bubble) {
    // A trigger is only worth setting on an animator that runs, so callers get null for one that
    // is switched off and skip the animation.
    Animator* animator = bubble.pictureAnimator();
    return animator && animator->isActiveAndEnabled() ? animator : nullptr;
}

// How many times each bubble of a ripple's list is still to be placed, by address: open
// addressing in a table at least twice the list's size, kept from one ripple to the next.
class BubbleCounts {
  public:
    // Doubles from 16 until the table is at least twice n: for 20 bubbles it goes 16, 32, 64, as
    // 32 is still below 40. The size stays a power of two, which lets mask_ wrap an index with a
    // single AND.
    void Reset(std::size_t n) {
        std::size_t size = 16;
        while (size < 2 * n) size *= 2;
        slots_.assign(size, Slot{});
        mask_ = size - 1;
    }
    // Steps to the next slot until it meets the bubble or an empty one. The table is at most half
    // full, so an empty slot exists and the loop ends. Adding a bubble twice raises its count to
    // 2.
    void Add(const Bubble* b) {
        std::size_t i = Home(b);
        while (slots_[i].bubble && slots_[i].bubble != b) i = (i + 1) & mask_;
        slots_[i].bubble = b;
        ++slots_[i].count;
    }
    // Hands out the count itself so that the caller can lower it in place. Used-up bubbles keep
    // their slot with a count of 0; emptying it would cut the probe path to bubbles stored further
    // on. The pointer holds until the next Reset.
    int* Find(const Bubble* b) {
        for (std::size_t i = Home(b); slots_[i].bubble; i = (i + 1) & mask_)
            if (slots_[i].bubble == b) return &slots_[i].count;
        return nullptr;
    }

  private:
    struct Slot {
        const Bubble* bubble = nullptr;
        int count = 0;
    };
    // Mixes the high bits of the address into the low ones before masking. Objects are aligned, so
    // their raw low bits are mostly equal and would crowd the same slots.
    std::size_t Home(const Bubble* b) const {
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b));
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & mask_;
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// One table per thread, reused so that a ripple need not allocate again. The contents belong to
// the latest Reset, so a caller must finish with it before another ripple is ordered.
BubbleCounts& RippleCounts() {
    static thread_local BubbleCounts counts;
    return counts;
}

// An object that no pool made is only switched off, which is enough for IsInPlay to turn false.
void ReturnToItsPool(GameObject& object) {
    if (auto* pooled = object.GetComponent<PooledObject>()) {
        pooled->ReturnToPool();
    } else {
        object.SetActive(false);
    }
}

}  // namespace

GameLogic::GameLogic() : state_(std::make_unique<qy::GameState>()) {}

// Only the outermost scope starts the clock, so nested calls such as DestroyTiles from within
// RunPostShootingLogic are not timed twice.
GameLogic::WorkScope::WorkScope(GameLogic& logic) : logic_(logic) {
    if (logic_.workDepth_++ == 0) logic_.workStart_ = std::chrono::steady_clock::now();
}

// With two scopes open, closing the inner one takes the depth from 2 to 1 and adds nothing;
// closing the outer one reaches 0 and adds the whole span.
GameLogic::WorkScope::~WorkScope() {
    if (--logic_.workDepth_ == 0)
        logic_.workTime_ += std::chrono::steady_clock::now() - logic_.workStart_;
}

GameLogic::~GameLogic() = default;

void GameLogic::Start() {
    // The tuning record is read from content on first use; read it now rather than in the
    // frame of the first burst.
    Config();
    MessageCenter::AddMsgListener("DoShowBobExplore", this, &GameLogic::DoShowBobExplore);
    listening_ = true;
}

void GameLogic::OnDestroy() {
    // The flag is set by Start, so an object destroyed before it started does not remove a
    // listener it never added.
    if (listening_)
        MessageCenter::RemoveMsgListener("DoShowBobExplore", this, &GameLogic::DoShowBobExplore);
    listening_ = false;
}

// ---------------------------------------------------------------------------------------
// Game flow

void GameLogic::SetGameInfo(Level& lvl, LevelInfo& lvlInfo, const ScreenLayoutInfo& layoutInfo,
                            std::vector<std::vector<Vector2>> positions,
                            std::vector<Ref<Leaf>> levelLeaves) {
    level = &lvl;
    levelInfo = &lvlInfo;
    layout = layoutInfo;
    tilePositions = std::move(positions);
    leaves = std::move(levelLeaves);
    CanShowLight = true;
    // The whole board is walked once now, so that every shot's floating pass starts from the
    // cells the shot changed.
    floatingSearch_.Forget();
    // Forget comes first because the search remembers cells from its earlier calls, and those
    // belonged to another board. The islands found here are not used.
    floatingSearch_.Find(lvl);
}

void GameLogic::Reset() {
    // Clears score and verdict but keeps the level, its layout and its leaves; those change only
    // through SetGameInfo.
    state_->Reset();
    gameStarted_ = gameWon_ = gameLost_ = false;
    CanShowLight = true;
}

void GameLogic::StartGame() {
    gameStarted_ = true;
}

void GameLogic::EndGame() {
    gameStarted_ = false;
    if (PlayerQueue* queue = playerBubbles.get()) queue->OnGameEnded();
}

// Clearing gameLost_ is what lets CheckGoals decide again; while it is set, every check returns at
// once. The extra bubbles themselves are the queue's business.
void GameLogic::ContinueGame(int numbubble) {
    gameStarted_ = true;
    gameWon_ = gameLost_ = false;
    if (RulesScreen* screen = Screen()) screen->OnGameContinued();
    if (PlayerQueue* queue = playerBubbles.get()) queue->OnGameContinued(numbubble);
}

void GameLogic::RestartGame() {
    if (RulesScreen* screen = Screen()) {
        screen->OnGameRestarted();
        screen->InitializeLevel();
    }
    // Set after the screen has rebuilt the level, so a Reset made during that work cannot leave
    // the flag false.
    gameStarted_ = true;
}

// Decides between won, lost and still playing. It is called from several places for one shot,
// after a miss, after falling bubbles and after a floating pass, so it must be harmless to repeat.
void GameLogic::CheckGoals() {
    WorkScope work(*this);
    if (gameWon_ || gameLost_) return;
    bool complete = true;
    if (levelInfo) {
        // Every goal is visited: the any-colour goal marks its widget even when another goal
        // is still open.
        for (const LevelGoal& goal : levelInfo->Goals) {
            if (IsAllBubble(goal)) {
                // This goal asks for a cleared board instead of a number in the game state.
                // Bubbles already marked as exploding or falling do not count as left.
                if (BoardIsEmpty()) {
                    MarkAnyColourGoalComplete();
                } else {
                    complete = false;
                }
            } else {
                // Once one goal is open the result stays false and later counted goals are not
                // evaluated.
                complete = complete && IsComplete(goal, *state_);
            }
        }
    }
    PlayerQueue* queue = playerBubbles.get();
    const int left = queue ? queue->NumBubblesLeft : 0;
    if (complete) {
        // Set before anything is told about the win, so a check made from within those calls
        // returns at once instead of winning twice.
        gameWon_ = true;
        EndGame();
        MessageCenter::SendMessage("StopShowComplete");

        const int number = levelInfo ? levelInfo->Number : 0;
        int frontier = PlayerPrefs::GetInt(PrefKeys::NextLevel.Name, PrefKeys::NextLevel.Default);
        if (frontier == 0) frontier = 1;
        // Only winning the furthest level moves progress on. With a stored 5, winning level 5
        // stores 6 and sets the unlocked flag to 1; replaying level 3 leaves the 5 alone and sets
        // the flag to 0. A stored 0 counts as level 1.
        if (number == frontier) {
            PlayerPrefs::SetInt(PrefKeys::NextLevel.Name, frontier + 1);
            PlayerPrefs::SetInt(PrefKeys::UnlockedNextLevel.Name, 1);
        } else {
            PlayerPrefs::SetInt(PrefKeys::UnlockedNextLevel.Name, 0);
        }

        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->SendEvent("a_gq_ok", "Level:" + std::to_string(number) +
                                                "NumBubbles:" + std::to_string(left));

        RulesScreen* screen = Screen();
        // Unused bubbles are played out in the closing sequence first; with none left the win
        // popup opens directly.
        if (left >= 1) {
            if (screen) screen->OpenLevelCompletedAnimation();
            if (queue) queue->PlayEndOfGameSequence();
        } else if (screen) {
            screen->OpenWinPopupAsync();
        }
        return;
    }
    const bool loaded = queue && queue->HasBubblesLeftToShoot();
    // Both halves must hold for a loss: at most one bubble counted as left, and none that the
    // queue can still shoot. A last loaded bubble therefore keeps the game open.
    if (left <= 1 && !loaded) {
        // The last shot may not be over: a void chain starts after its ripple's check, and a
        // board booster caught in the blast runs a ripple of its own. What they burst can
        // still meet the goals, so the loss is decided once nothing of the shot is left.
        if (IsResolving()) {
            StartCoroutine(CheckGoalsWhenSettled());
            return;
        }
        gameLost_ = true;
        EndGame();
        MessageCenter::SendMessage("ResetTxt");
        if (RulesScreen* screen = Screen()) screen->OpenOutOfBubblesPopupAsync();
    }
}

// Waits at least one frame and then asks each frame. The goals are judged afresh at the end, so
// what burst in the meantime can turn a loss into a win. Should several of these wait together,
// the first verdict makes the other checks return early.
Routine GameLogic::CheckGoalsWhenSettled() {
    do {
        co_await NextFrame{};
    } while (IsResolving());
    CheckGoals();
}

// Scores a bubble where it is now. DestroyBubble calls ScoreAt with a saved position instead,
// because by then its bubble has gone back to the pool.
void GameLogic::OnBubbleExploded(Bubble& bubble) {
    WorkScope work(*this);
    ScoreAt(bubble, bubble.transform().position());
}

void GameLogic::ScoreAt(Bubble& bubble, Vector2 at) {
    if (auto* collectable = BubbleAs<CollectableBubble>(&bubble);
        collectable && !collectable->HaveCollected) {
        // Marked before the event is raised, so a collectable counts towards its goal once even if
        // it is scored again.
        collectable->HaveCollected = true;
        EventManager::RaiseEvent(CollectablesCollectedEvent{collectable->Type, 1});
    }
    const int points = Config().DefaultBubbleScore;
    state_->Score += points;
    if (GameUi* ui = gameUi.get()) ui->UpdateScore(state_->Score);
    // The floating number is decoration: without a pool, or when the pool gives nothing, the
    // points have still been added.
    if (ObjectPool* pool = scoreTextPool.get())
        if (GameObject* text = pool->GetObject()) {
            text->transform().SetPosition(at);
            if (auto* score = text->GetComponent<ScoreText>()) score->Initialize(points);
        }
}

// ---------------------------------------------------------------------------------------
// Placing the shot

void GameLogic::HandleMatches(Bubble& shotColorBubble, Bubble& touchedBubble) {
    // Kept for later steps: the shot is the fallback centre of a ripple and is handed to boosters,
    // and the touched bubble decides where special effects appear.
    lastShotBubble = &shotColorBubble;
    lastTouchedBubble = &touchedBubble;
    HandleMatches(shotColorBubble, touchedBubble.Row, touchedBubble.Column);
}

// Handles a shot that reached the top without meeting a bubble. It picks the top-row column
// nearest to the shot and treats that cell as the touched one, so the ordinary placement does the
// rest. Without tile positions, column 0 is used.
void GameLogic::HandleTopRowMatches(Bubble& bubble) {
    WorkScope work(*this);
    bubble.ForceStop();
    // Stays true until RunPostShootingLogic ends, because effects and fired boosters choose their
    // place and their touched bubble by it.
    didBubbleCollideWithTop = true;
    lastShotBubble = &bubble;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    const Vector2 at = bubble.transform().position();
    if (!tilePositions.empty()) {
        const auto& top = tilePositions.front();
        // The later column wins a tie.
        for (std::size_t i = 0; i < top.size(); ++i) {
            const float d = Vector2::Distance(top[i], at);
            if (d <= bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
    }
    HandleMatches(bubble, 0, best);
}

// Settles the shot in the nearest empty cell around the touched one. The grid is updated at once,
// while the glide to the cell, the push on nearby rows and the shake are only motion; matching
// waits for the glide to finish.
void GameLogic::HandleMatches(Bubble& shot, int touchedRow, int touchedColumn) {
    WorkScope work(*this);
    if (!level) return;
    const Vector2 at = shot.transform().position();
    const LevelUtils::EmptyTileInfo* chosen = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Must stay alive until the tween is made, as chosen points into this list.
    const auto cells = LevelUtils::GetEmptyNeighbours(*level, touchedRow, touchedColumn, layout);
    for (const auto& cell : cells) {
        // Cells above row 0 lie outside the grid and cannot hold a bubble.
        if (cell.Row < 0) continue;
        const float d = Vector2::Distance(cell.Position, at);
        // Strictly less, so on a tie the earlier cell stays chosen.
        if (d < bestDistance) {
            bestDistance = d;
            chosen = &cell;
        }
    }
    if (!chosen) {
        // Nowhere to settle (the touched cell and all its neighbours are taken, which play
        // does not produce): the shot bursts where it is without scoring, and the attempt goes
        // on as after a shot that matched nothing, so the queue is refilled and input comes
        // back.
        ReturnToItsPool(shot.gameObject());
        CheckGoals();
        PerformScroll();
        return;
    }
    const int row = chosen->Row;
    const int column = chosen->Column;

    // The callbacks hold checked references, so if this object is gone, or the bubble is no longer
    // in the use it was fired for, they do nothing.
    Ref<GameLogic> self = this;
    UseRef<Bubble> moving = &shot;
    Tweens::Move(shot.transform(), chosen->Position, kPlacementMoveTime)
        .SetTarget(this)
        .OnComplete([self, moving] {
            GameLogic* logic = self.get();
            Bubble* bubble = moving.get();
            if (logic && bubble) logic->RunPostShootingLogic(*bubble);
        });

    // With Rows at 10 the last row is 9, so a shot settling in row 10 needs a new row before it
    // can be stored.
    if (row >= level->Rows) level->AddBottomRow();
    // Done before the glide ends, so that anything reading the grid meanwhile finds the cell taken
    // and the later match search starts from the right Row and Column.
    PutInGrid(shot, row, column);

    RulesScreen* screen = Screen();
    if (screen) {
        // The push weakens by distance through the strengths table. For a shot in row 5, rows 2, 3
        // and 4 use entries 2, 1 and 0, and then rows 6, 7 and 8 use entries 0, 1 and 2.
        for (int d = 3; d >= 1; --d) screen->MoveNeighbours(shot, row - d, kPushStrengths[d - 1]);
        for (int d = 1; d <= 3; ++d) screen->MoveNeighbours(shot, row + d, kPushStrengths[d - 1]);
        const Vector2 dir = playerBubbles ? playerBubbles->LastShotDir : Vector2{};
        // The board scrolls when the shake reports its end. Without a screen nothing would report
        // back, so the other branch scrolls directly.
        screen->ShakeBubble(shot, dir, kBubbleHitStrength, [self] {
            if (GameLogic* logic = self.get()) logic->PerformScroll();
        });
    } else {
        PerformScroll();
    }
}

// Runs once the shot has reached its cell. A touched board booster takes precedence: it consumes
// the shot, and neither clouds nor colour matches are looked at.
void GameLogic::RunPostShootingLogic(Bubble& shot) {
    WorkScope work(*this);
    SoundPlayer::PlaySoundFx("Bubble");
    const bool touchedBooster = ResolveTouchedBoosterBubbles(shot);
    if (!touchedBooster) {
        // Clouds beside the shot come off before the match search, so the group is found with
        // those covers already gone.
        ResolveTouchedClouds(shot);
        if (auto* colour = BubbleAs<ColorBubble>(&shot)) {
            auto group = LevelUtils::GetMatches(*level, *colour);
            if (static_cast<int>(group.size()) >= kNumBubblesNeededForMatch) {
                DestroyTiles(std::vector<Bubble*>(group.begin(), group.end()), false, true);
            } else {
                // A miss starts no ripple, and so no floating pass would come to check the goals;
                // they are checked here instead.
                CheckGoals();
            }
        }
    }
    if (BubbleAs<SpecialBubble>(&shot)) {
        ResolveEnergyBubble(shot);
    } else if (BubbleAs<PurchasableBoosterBubble>(&shot)) {
        ResolveFiredBooster(shot);
    }
    // Cleared last, since ResolveEnergyBubble and ResolveFiredBooster both read it through
    // EffectPosition.
    didBubbleCollideWithTop = false;
}

// ---------------------------------------------------------------------------------------
// Destruction

void GameLogic::DestroyTiles(std::vector<Bubble*> tiles, bool fall, bool transformVoids) {
    // Marks what is on its way out, so that BoardIsEmpty can ignore it before it has left the
    // grid. An iced bubble is not marked because it loses only its ice and stays.
    for (Bubble* b : tiles) b->ExplodeOrFall = AsIced(*b) == nullptr;
    // Stones, voids and booster targets are checked against this list, so that a bubble already
    // due to burst is not taken a second time. A later call replaces the list.
    currentExplodingBubbles = tiles;
    std::vector<Bubble*> collected;
    if (fall) {
        // Falling bubbles leave the grid here and now. The ripple then gets an empty list and does
        // nothing.
        for (Bubble* b : tiles) DestroyBubbleFalling(*b);
    } else {
        collected = std::move(tiles);
    }
    RingExplodeBubbles(SimulatedRingExplodeBubbles(collected), transformVoids);
    UpdateAvailableColors();
    // A ripple ends in its own floating pass, which checks the goals. Falling bubbles have no
    // ripple, so the check and the scroll happen here.
    if (fall) {
        CheckGoals();
        PerformScroll();
    }
}

// Orders the bubbles by their distance in rings from the shot, so the burst spreads outwards. It
// empties the list it is given as far as it can place the bubbles, and returns them in bursting
// order.
std::vector<Bubble*> GameLogic::SimulatedRingExplodeBubbles(std::vector<Bubble*>& bubbles) {
    std::vector<Bubble*> result;
    if (bubbles.empty()) return result;
    // The queue's last shot is preferred; the one remembered here serves when there is no queue or
    // its bubble is gone.
    Bubble* centre = playerBubbles ? playerBubbles->LastShotBubble.get() : nullptr;
    if (!centre) centre = lastShotBubble.get();
    if (!centre || !level) {
        // No shot to ripple from (a board set up by hand): keep the order given.
        result = std::move(bubbles);
        bubbles.clear();
        return result;
    }
    // Each ring's bubbles are looked up in a table of how many times the list still holds
    // them, instead of in the list itself. Should the rings before the last not place them
    // all, the walk below runs instead: it writes the log lines and leaves the rest.
    BubbleCounts& counts = RippleCounts();
    counts.Reset(bubbles.size());
    for (Bubble* b : bubbles) counts.Add(b);
    std::size_t remaining = bubbles.size();
    result.reserve(remaining);
    // Ignores empty cells, bubbles outside the list and ones already placed, so a ring can be
    // offered whole.
    auto take = [&](Bubble* b) {
        if (!b || remaining == 0) return;
        if (int* count = counts.Find(b); count && *count > 0) {
            --*count;
            --remaining;
            result.push_back(b);
        }
    };
    // The centre is ring 0 and is not visited by the loop, which starts at ring 1. If it is not in
    // the list, it is ignored.
    take(centre);
    for (int ring = 1; ring < kRingCap - 1 && remaining > 0; ++ring)
        LevelUtils::ForEachRingCell(centre->Row, centre->Column, ring,
                                    [&](int r, int c) { take(level->GetTile(r, c)); });
    if (remaining == 0) {
        bubbles.clear();
        return result;
    }
    // The table walk lowered only its own counts and left bubbles untouched, so this slower walk
    // can start again from the complete list.
    result.clear();
    for (int ring = 0; ring < kRingCap; ++ring) {
        for (Bubble* b : LevelUtils::GetRing(*level, *centre, ring)) {
            auto it = std::find(bubbles.begin(), bubbles.end(), b);
            if (it == bubbles.end()) continue;
            bubbles.erase(it);
            result.push_back(b);
        }
        if (ring == kRingCap - 1) {
            Debug::Log("This should never happen. Aborting loop.");
            Debug::Log(std::to_string(kRingCap));
            for (Bubble* left : bubbles)
                Debug::Log(left->gameObject().name() + " (" + std::to_string(left->Row) + ", " +
                           std::to_string(left->Column) + ")");
            return result;
        }
        if (bubbles.empty()) break;
    }
    return result;
}

// Turns the ordered list into timed steps. An empty list starts no ripple, and therefore no
// floating pass either.
void GameLogic::RingExplodeBubbles(const std::vector<Bubble*>& bubbles, bool transformVoids) {
    if (bubbles.empty()) return;
    // The k-th bubble explodes k * 0.08 s from now (as a routine waiting that long would
    // resume) and goes 0.03 s after it exploded; the last one then runs the floating pass.
    const double now = Engine::Current().clock().time;
    std::vector<RippleBubble> ripple(bubbles.size());
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        Bubble* b = bubbles[i];
        const auto* colour = BubbleAs<ColorBubble>(b);
        RippleBubble& step = ripple[i];
        step.bubble = b;
        step.until = now + static_cast<double>(static_cast<float>(i) * kRippleStep);
        // Both answers are taken when the ripple is ordered, so later changes to the bubble do not
        // alter its schedule. Iced bubbles get no explosion of their own.
        step.destroy = b->CanBeDestroyed();
        step.explodeFirst = colour && colour->CoverType != CoverType::Ice;
    }
    StartCoroutine(Ripple(std::move(ripple), transformVoids));
}

Routine GameLogic::Ripple(std::vector<RippleBubble> bubbles, bool transformVoids) {
    // Lives as long as the routine, so a goal check that would end in a loss waits until this
    // ripple is over.
    PendingScope pending(*this);
    const Engine::Clock& clock = Engine::Current().clock();
    // Explosions come in list order, and so do the goings 0.03 s after them: the bubbles
    // still to explode are the tail of the list, the ones waiting to go just before them.
    std::size_t first = 0;
    // The first step runs without a wait. A list holding one bubble that cannot be destroyed is
    // finished by this call, and the loop below is never entered.
    RunRippleSteps(bubbles, first, transformVoids, clock.time, true);
    while (first < bubbles.size()) {
        // Looks for the earliest step still to come. It can stop at the first bubble that has not
        // exploded, because those behind it are due later.
        double next = std::numeric_limits<double>::infinity();
        for (std::size_t i = first; i < bubbles.size(); ++i) {
            if (bubbles[i].done) continue;
            next = std::min(next, bubbles[i].until);
            if (!bubbles[i].exploded) break;
        }
        // Woken no later than the first step is due (a little early at worst, and then it
        // waits again): the scheduler resumes at `until` less its epsilon.
        co_await WaitForSeconds{static_cast<float>(next - clock.time - 1e-6)};
        RunRippleSteps(bubbles, first, transformVoids, clock.time, false);
    }
}

void GameLogic::RunRippleSteps(std::vector<RippleBubble>& bubbles, std::size_t& first,
                               bool transformVoids, double now, bool starting) {
    WorkScope work(*this);
    const std::size_t count = bubbles.size();
    for (std::size_t i = first; i < count; ++i) {
        // Routines of an object that went out of play wait until it is back.
        if (!gameObject().activeInHierarchy()) return;
        RippleBubble& step = bubbles[i];
        if (step.done) continue;
        if (starting ? i != 0 : now < step.until - Engine::kTimeEpsilon) {
            // Nothing after a bubble still to explode is due yet.
            if (!step.exploded) break;
            continue;
        }
        const bool last = i + 1 == count;
        if (step.destroy && !step.exploded) {
            // A step acts only on the use of the bubble it was scheduled for: once the bubble
            // is back in its pool (or taken again for something else) it is left alone.
            if (step.explodeFirst && IsInPlay(step.bubble.get())) {
                step.bubble->Explode();
                if (Animator* animator = PictureAnimator(*step.bubble.get()))
                    animator->SetTrigger("Explode");
            }
            // The step moves on even when nothing was shown, for instance for ice or for a bubble
            // no longer in play. Otherwise the ripple would never reach its last step.
            step.exploded = true;
            step.until = now + static_cast<double>(kExplodeToDestroy);
            continue;
        }
        if (step.destroy)
            if (Bubble* b = step.bubble.get(); IsInPlay(b)) DestroyBubble(*b, transformVoids);
        step.done = true;
        if (last) EndRipple();
    }
    while (first < count && bubbles[first].done) ++first;
}

// The floating pass is started before the void chain, and its check comes a frame or more later,
// when a chain started here is already under way.
void GameLogic::EndRipple() {
    RemoveFloatingBubbles();
    PerformScroll();
    TriggerVoidChain();
}

// Bursts one bubble: releases the leaf above, breaks stones, turns voids, sets off a board
// booster, then frees the cell and scores. Bursts it causes may call it again for other bubbles.
void GameLogic::DestroyBubble(Bubble& bubble, bool transformVoids) {
    WorkScope work(*this);
    // Read now because the score text is placed at the very end, after the object has gone back to
    // its pool.
    const Vector2 at = bubble.transform().position();
    if (CanShowLight) {
        // Shown for one burst only; SetGameInfo and Reset arm it again.
        CanShowLight = false;
        if (PlayerQueue* queue = playerBubbles.get()) queue->ShowStopBubble(at);
    }
    if (!IsInPlay(&bubble) || bubble.IsBeingDestroyed) return;
    // Set before any side effect, so a nested burst that reaches the same bubble returns at the
    // test above.
    bubble.IsBeingDestroyed = true;

    // Only a bubble that sits in row 0 of the board releases the leaf above it; a bubble of
    // the launcher thrown after a win keeps whatever cell it last had and must not.
    const bool onTopRow =
        level && bubble.Row == 0 && level->GetTile(bubble.Row, bubble.Column) == &bubble;
    if (onTopRow && !leaves.empty() && bubble.Column >= 0 &&
        static_cast<std::size_t>(bubble.Column) < leaves.size() &&
        leaves[static_cast<std::size_t>(bubble.Column)] && !AsIced(bubble)) {
        DestroyLeaf(bubble.Column);
        EventManager::RaiseEvent(LeavesCollectedEvent{1});
    }

    if (auto* colour = BubbleAs<ColorBubble>(&bubble)) {
        if (colour->CoverType == CoverType::Ice) {
            RemoveCover(*colour);
            // The bubble stays in its cell, unscored and without its ice, and must be open to a
            // later burst.
            bubble.IsBeingDestroyed = false;
            return;
        }
        // Stones and voids are both blockers; most bursts have none beside them, and then
        // there is nothing to break or to turn.
        const bool blockerBeside = level && BlockerBeside(*level, bubble);
        if (blockerBeside) DestroyStones(bubble);
        if (colour->CoverType == CoverType::Cloud) RemoveCover(*colour);
        if (transformVoids && level && blockerBeside) {
            bool chains = false;
            for (ColorBubble* born : TransformVoidBubbles(*colour)) {
                // A void turned bubble is remembered until the chain has looked at it, and is
                // listed once.
                const bool known = std::any_of(newBubbles.begin(), newBubbles.end(),
                                               [born](const auto& r) { return r.get() == born; });
                if (!known) newBubbles.emplace_back(born);
                if (static_cast<int>(LevelUtils::GetMatches(*level, *born).size()) >=
                    kNumBubblesNeededForMatch)
                    chains = true;
            }
            // Only noted here. EndRipple starts the chain when the whole ripple is over, so
            // several bursts lead to one chain.
            if (chains) shouldChainVoids = true;
        }
        EventManager::RaiseEvent(BubblesCollectedEvent{colour->Type, 1});
        SoundPlayer::PlaySoundFx("Explode");
    }

    if (bubble.CanBeDestroyed() && fxPool) bubble.ShowExplosionFx(*fxPool);

    // The blast leaves out bubbles of the burst under way. DestroyTiles then makes these targets
    // the current list and gives them a ripple of their own.
    if (auto* booster = BubbleAs<BoosterBubble>(&bubble); booster && level) {
        std::vector<Bubble*> targets;
        for (Bubble* b : booster->Resolve(*level, lastShotBubble.get()))
            if (!Contains(currentExplodingBubbles, b)) targets.push_back(b);
        DestroyTiles(std::move(targets), false, true);
    }

    if (BubbleAs<BombBubble>(&bubble)) {
        SoundPlayer::PlaySoundFx("Bomb");
    } else if (BubbleAs<HorizontalBombBubble>(&bubble)) {
        SoundPlayer::PlaySoundFx("BombHorizontal");
    } else if (BubbleAs<ColorBombBubble>(&bubble)) {
        SoundPlayer::PlaySoundFx("ColorBomb");
    }

    ReturnToItsPool(bubble.gameObject());
    if (watcher && level && level->GetTile(bubble.Row, bubble.Column) == &bubble)
        watcher->OnBurst(bubble, bubble.Row, bubble.Column);
    // Must follow the watcher's call, which is made only while the grid still holds this bubble in
    // its cell.
    ClearCell(bubble);
    ScoreAt(bubble, at);
}

void GameLogic::DestroyBubbleFalling(Bubble& bubble) {
    // A sticky bubble does not drop. It bursts in place, and DestroyBubble does its scoring and
    // frees its cell.
    if (IsBlocker(bubble, BlockerBubbleType::StickyBubble)) {
        DestroyBubble(bubble, true);
        SoundPlayer::PlaySoundFx("Sticky");
        return;
    }
    if (watcher && level && level->GetTile(bubble.Row, bubble.Column) == &bubble)
        watcher->OnFall(bubble, bubble.Row, bubble.Column);
    ClearCell(bubble);
    // The cell is already free here, so the board treats the place as empty while the object is
    // still dropping.
    if (Falling* falling = bubble.falling()) falling->Fall();
    OnBubbleExploded(bubble);
    if (auto* colour = BubbleAs<ColorBubble>(&bubble))
        EventManager::RaiseEvent(BubblesCollectedEvent{colour->Type, 1});
}

void GameLogic::RemoveFloatingBubbles() {
    StartCoroutine(FloatingPass());
}

Routine GameLogic::FloatingPass() {
    // The pass stops counting as pending work before its goal check, so that a check with
    // nothing else left decides at once.
    std::optional<PendingScope> pending;
    pending.emplace(*this);
    std::optional<WorkScope> work;
    work.emplace(*this);
    std::vector<UseRef<Bubble>> toRemove;
    if (level) {
        for (const auto& island : floatingSearch_.Find(*level)) {
            // A sticky bubble holds up an island of two or more. With one sticky among four loose
            // bubbles all of them stay, while a sticky left alone is removed.
            const bool holds = island.size() >= 2 &&
                               std::any_of(island.begin(), island.end(), [](const Bubble* b) {
                                   return IsBlocker(*b, BlockerBubbleType::StickyBubble);
                               });
            if (holds) continue;
            for (Bubble* b : island) toRemove.emplace_back(b);
        }
    }
    for (const auto& ref : toRemove) {
        Bubble* b = ref.get();
        if (!b) continue;
        if (BubbleAs<BlockerBubble>(b) && b->CanBeDestroyed()) {
            if (fxPool) b->ShowExplosionFx(*fxPool);
        } else if (BubbleAs<ColorBubble>(b)) {
            if (Animator* animator = PictureAnimator(*b)) animator->SetTrigger("Falling");
        }
    }
    // Closed before the wait; a scope kept open across it would count the idle time as work.
    work.reset();
    if (toRemove.empty()) {
        // By the next frame EndRipple has also had its turn to start a void chain.
        co_await NextFrame{};
        pending.reset();
        CheckGoals();
        co_return;
    }
    co_await WaitForSeconds{kFloatingRemovalDelay};
    work.emplace(*this);
    // Something else may have taken a member during the wait (a chained ripple).
    std::vector<Bubble*> still;
    for (const auto& ref : toRemove)
        if (Bubble* b = ref.get(); IsInPlay(b) && !b->IsBeingDestroyed) still.push_back(b);
    // DestroyTiles checks the goals at its end when bubbles fall, so this pass must already have
    // stopped counting by then.
    pending.reset();
    DestroyTiles(std::move(still), true, true);
}

void GameLogic::UpdateAvailableColors() {
    if (BubbleFactory* factory = bubbleFactory.get(); factory && level)
        factory->PostLevelInitialize(*level);
}

// Plays the explosion of the bubble carried by the message. Nothing is removed or scored, and a
// message without a bubble is ignored.
void GameLogic::DoShowBobExplore(const ParamData& payload) {
    WorkScope work(*this);
    Bubble* const* bubble = payload.Get<Bubble*>();
    if (bubble && *bubble && fxPool) (*bubble)->ShowExplosionFx(*fxPool);
}

// ---------------------------------------------------------------------------------------
// Specials, covers, blockers

bool GameLogic::ResolveTouchedBoosterBubbles(Bubble& shot) {
    if (!level) return false;
    bool fired = false;
    for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, shot)) {
        auto* booster = BubbleAs<BoosterBubble>(neighbour);
        if (!booster) continue;
        // Every touched booster fires with its own ripple. Voids beside these bursts are left as
        // they are, as the last argument is false.
        DestroyTiles(booster->Resolve(*level, &shot), false, false);
        fired = true;
    }
    // The shot is spent once, after all touched boosters have been resolved against its cell.
    if (fired) DestroyBubble(shot, true);
    return fired;
}

void GameLogic::ResolveTouchedClouds(Bubble& shot) {
    if (!level) return;
    for (Bubble* neighbour : LevelUtils::GetNeighbours(*level, shot))
        if (auto* colour = BubbleAs<ColorBubble>(neighbour);
            colour && colour->CoverType == CoverType::Cloud)
            RemoveCover(*colour);
}

void GameLogic::RemoveCover(ColorBubble& bubble) {
    // Type and position are copied because the cover is cleared here, and the bubble may have
    // moved or left by the time CoverBreak places the particles.
    const CoverType type = bubble.CoverType;
    const Vector2 at = bubble.transform().position();
    bubble.CoverType = CoverType::None;
    SoundPlayer::PlaySoundFx(type == CoverType::Cloud ? "Cloud" : "Ice");
    const auto& children = bubble.transform().children();
    GameObject* cover = nullptr;
    // Child 0 is the picture and child 1 normally the cover; the search by component serves
    // bubbles built differently.
    if (children.size() > 1) cover = &children[1]->gameObject();
    if (!cover)
        if (auto* found = bubble.gameObject().GetComponentInChildren<BubbleCover>(true))
            cover = &found->gameObject();
    if (cover)
        if (auto* animator = cover->GetComponent<Animator>();
            animator && animator->isActiveAndEnabled())
            animator->SetTrigger("Explode");
    StartCoroutine(CoverBreak(cover, type, at));
}

// Lets the break animation play before the cover goes back. The particles appear at the saved
// place even if the cover object is no longer there.
Routine GameLogic::CoverBreak(UseRef<GameObject> cover, CoverType type, Vector2 at) {
    PendingScope pending(*this);
    co_await WaitForSeconds{kCoverBreakDelay};
    WorkScope work(*this);
    if (FxPool* pools = fxPool.get()) PlaceEffect(pools->GetCoverParticlePool(type), at);
    if (GameObject* object = cover.get()) ReturnToItsPool(*object);
}

void GameLogic::DestroyStones(Bubble& bubble) {
    if (!level) return;
    // All of them are chosen before the first breaks. The kind is asked first: the burst
    // list is long and stones are few.
    Neighbours stones;
    for (Bubble* b : NeighboursOf(*level, bubble))
        if (IsBlocker(*b, BlockerBubbleType::Stone) && !Contains(currentExplodingBubbles, b))
            stones.at[static_cast<std::size_t>(stones.n++)] = b;
    for (Bubble* b : stones) {
        // Stones go at once instead of joining the ripple. Breaking one does not break the next,
        // because only a bursting colour bubble looks for stones.
        DestroyBubble(*b, true);
        SoundPlayer::PlaySoundFx("Stone");
    }
}

// Replaces the voids around a bursting bubble with new bubbles of its colour and returns them. The
// voids do not pass through DestroyBubble, so they add no score. Without a factory they stay as
// they are.
std::vector<ColorBubble*> GameLogic::TransformVoidBubbles(ColorBubble& bubble) {
    std::vector<ColorBubble*> born;
    if (!level) return born;
    std::vector<Bubble*> voids;
    for (Bubble* b : NeighboursOf(*level, bubble))
        if (IsBlocker(*b, BlockerBubbleType::VoidBubble) && !Contains(currentExplodingBubbles, b) &&
            !Contains(voids, b))
            voids.push_back(b);
    BubbleFactory* factory = bubbleFactory.get();
    if (voids.empty() || !factory) return born;
    for (Bubble* v : voids) {
        ColorBubble* fresh = factory->CreateColorBubble(bubble.Type);
        if (!fresh) continue;
        fresh->GameLogic = this;
        fresh->transform().SetPosition(v->transform().position());
        // Overwrites the void's entry, so the void needs no ClearCell of its own.
        PutInGrid(*fresh, v->Row, v->Column);
        born.push_back(fresh);
    }
    for (Bubble* v : voids) {
        // The burst plays where the void stood, before the object goes back under its pool.
        if (fxPool) v->ShowExplosionFx(*fxPool);
        ReturnToItsPool(v->gameObject());
        SoundPlayer::PlaySoundFx("Void");
    }
    return born;
}

void GameLogic::DestroyLeaf(int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= leaves.size()) return;
    Leaf* leaf = leaves[static_cast<std::size_t>(column)].get();
    if (!leaf) return;
    if (auto* animator = leaf->GetComponent<Animator>()) animator->SetTrigger("Release");
    leaf->Destroy();
    // Emptying the entry makes each leaf count once, since DestroyBubble raises the event only
    // while the entry is filled.
    leaves[static_cast<std::size_t>(column)] = nullptr;
    SoundPlayer::PlaySoundFx("Leaf");
}

void GameLogic::ResolveEnergyBubble(Bubble& shot) {
    if (level)
        DestroyTiles(LevelUtils::GetNeighboursInRadius(*level, shot, kEnergyBubbleReach), false,
                     false);
    if (FxPool* pools = fxPool.get())
        PlaceEffect(pools->EnergyBubblePool.get(), EffectPosition(shot));
    if (PlayerQueue* queue = playerBubbles.get()) queue->OnSpecialBubbleShot();
}

// Fires a bought booster: clears its targets, then the shot itself, and tells the queue.
void GameLogic::ResolveFiredBooster(Bubble& shot) {
    auto* booster = BubbleAs<PurchasableBoosterBubble>(&shot);
    if (!booster || !level) return;
    // A top hit touched no bubble, so the rightmost bubble of row 0 stands in for it. If that row
    // is empty, the earlier reference is kept.
    if (didBubbleCollideWithTop) {
        Bubble* last = nullptr;
        for (int c = 0; c < level->WidthOf(0); ++c)
            if (Bubble* b = level->GetTile(0, c)) last = b;
        if (last) lastTouchedBubble = last;
    }
    DestroyTiles(booster->Resolve(*level, &shot, lastTouchedBubble.get()), false, false);
    // Position and type are read before DestroyBubble gives the shot back to its pool.
    const Vector2 effectAt = EffectPosition(shot);
    const PurchasableBoosterBubbleType type = booster->Type;
    DestroyBubble(shot, true);
    if (FxPool* pools = fxPool.get()) {
        ObjectPool* pool =
            type == PurchasableBoosterBubbleType::HorizontalBomb
                ? pools->GetBoosterBubbleParticlePool(BoosterBubbleType::HorizontalBomb)
                : pools->EnergyBubblePool.get();
        PlaceEffect(pool, effectAt);
    }
    if (PlayerQueue* queue = playerBubbles.get()) queue->OnSpecialBubbleShot();
}

void GameLogic::TriggerVoidChain() {
    if (!shouldChainVoids) return;
    // Cleared before the chain runs, so that bursts within the chain can ask for another one.
    shouldChainVoids = false;
    isChainingVoids_ = true;
    if (RulesScreen* screen = Screen()) screen->LockInput();
    // Counts the chains running, so input opens again only when the last has finished: with two
    // overlapping, the first lowers the count from 2 to 1 and leaves the lock.
    ++voidCounter;
    StartCoroutine(ChainVoids());
}

// Looks for matches around the bubbles born from voids and bursts them like a shot's match, which
// may turn further voids.
Routine GameLogic::ChainVoids() {
    PendingScope pending(*this);
    co_await WaitForSeconds{kVoidChainSpeed};
    std::optional<WorkScope> work;
    work.emplace(*this);
    std::vector<ColorBubble*> processed;
    // Works on a copy, so changes to newBubbles during the loop cannot disturb it.
    const auto born = newBubbles;
    for (const auto& ref : born) {
        ColorBubble* b = ref.get();
        if (!IsInPlay(b) || !level) continue;
        auto group = LevelUtils::GetMatches(*level, *b);
        std::vector<Bubble*> fresh;
        for (ColorBubble* member : group)
            if (std::find(processed.begin(), processed.end(), member) == processed.end())
                fresh.push_back(member);
        // Two born bubbles may share a group. If both sit in one group of five, the first bursts
        // all five and the second finds no fresh members, so the group is not burst twice.
        processed.insert(processed.end(), group.begin(), group.end());
        if (static_cast<int>(fresh.size()) >= kNumBubblesNeededForMatch)
            DestroyTiles(std::move(fresh), false, true);
    }
    newBubbles.clear();
    work.reset();
    co_await WaitForSeconds{kVoidChainFinishDelay};
    work.emplace(*this);
    --voidCounter;
    if (voidCounter <= 0) {
        voidCounter = 0;
        isChainingVoids_ = false;
        if (RulesScreen* screen = Screen()) screen->UnlockInput();
    }
}

// ---------------------------------------------------------------------------------------
// Helpers

RulesScreen* GameLogic::Screen() {
    // Found by name on first need and then kept. While the object does not exist the search is
    // repeated on each call, and callers accept null.
    if (!gameScreen) gameScreen = RoleRef<RulesScreen>::FindOn(GameObject::Find("GameScreen"));
    return gameScreen.get();
}

BoardScroll* GameLogic::Scroll() {
    if (!gameScroll) gameScroll = RoleRef<BoardScroll>::FindOn(GameObject::Find("GameScroll"));
    return gameScroll.get();
}

void GameLogic::PerformScroll() {
    if (BoardScroll* scroll = Scroll()) scroll->PerformScroll();
}

const GameConfiguration& GameLogic::Config() const {
    // A record set on this object wins over the shared one.
    return gameConfig ? *gameConfig : GameConfiguration::Current();
}

bool GameLogic::BoardIsEmpty() const {
    // The counter is preferred when the scene has one.
    if (BoardBubbleCounter* counter = BubbleNum.get()) return counter->boolChangeNum();
    // Without the counter, the grid itself: nothing left that is not on its way out.
    if (!level) return true;
    for (const auto& row : level->Tiles)
        for (const Bubble* b : row)
            if (b && !b->ExplodeOrFall) return false;
    return true;
}

void GameLogic::MarkAnyColourGoalComplete() {
    // The any-colour goal's own counter, even when the level has other colour goals whose
    // counters come first in the scene.
    for (const auto& object : Engine::Current().objects()) {
        if (!object || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (auto* widget = dynamic_cast<CollectBubblesGoalWidget*>(component.get());
                widget && widget->colorBubbleType == ColorBubbleType::All) {
                // Stops at the first active widget of this kind; further ones are not marked.
                widget->ShowComplete();
                return;
            }
    }
}

void GameLogic::PlaceEffect(ObjectPool* pool, Vector2 at) {
    if (!pool) return;
    if (GameObject* fx = pool->GetObject()) fx->transform().SetPosition(at);
}

Vector2 GameLogic::EffectPosition(const Bubble& shot) const {
    // No bubble was touched on a top hit, and the remembered one may belong to an earlier shot, so
    // the shot's own place is used.
    if (didBubbleCollideWithTop) return shot.transform().position();
    if (const Bubble* touched = lastTouchedBubble.get()) return touched->transform().position();
    return shot.transform().position();
}

// Pooled objects at rest are inactive, so this separates bubbles on the board or in flight from
// those already returned.
bool GameLogic::IsInPlay(const Bubble* bubble) {
    return bubble && bubble->gameObject().activeInHierarchy();
}

// Stores the bubble and its address together, growing the grid as needed: column 11 in a row of 11
// cells widens it to 12. Negative cells are ignored. A cell the bubble held before is not cleared.
void GameLogic::PutInGrid(Bubble& bubble, int row, int column) {
    if (!level || row < 0 || column < 0) return;
    while (static_cast<std::size_t>(row) >= level->Tiles.size()) level->AddBottomRow();
    auto& cells = level->Tiles[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= cells.size())
        cells.resize(static_cast<std::size_t>(column) + 1, nullptr);
    cells[static_cast<std::size_t>(column)] = &bubble;
    bubble.Row = row;
    bubble.Column = column;
}

void GameLogic::ClearCell(const Bubble& bubble) {
    // The cell may already belong to another bubble, or the bubble may never have been on the
    // board; then the grid is left alone.
    if (!level || level->GetTile(bubble.Row, bubble.Column) != &bubble) return;
    level->Tiles[static_cast<std::size_t>(bubble.Row)][static_cast<std::size_t>(bubble.Column)] =
        nullptr;
}

}  // namespace qy
