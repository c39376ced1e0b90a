#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Vector2.hpp"

namespace qy {

class Bubble;
class Engine;
class GameLogic;
class GameScreen;
class HeadlessBackend;
class PlayerBubbles;
class ScriptedAnalyticsSdk;
class Shooter;

// One step of a scripted game, as written in a step list ("97.5,cell:3:4,swap,energy,booster:1").
struct PlayStep {
    enum class Kind { Angle, Cell, Swap, Energy, Booster };
    Kind kind = Kind::Angle;
    float angle = 90.0f;  // degrees from the horizontal; 90 is straight up, smaller aims right
    int row = 0;
    int column = 0;
    int booster = 0;

    static PlayStep Angle(float degrees);
    // The step as the list writes it; reading it back gives the same step.
    std::string ToString() const;
    bool IsShot() const { return kind == Kind::Angle || kind == Kind::Cell; }
    bool operator==(const PlayStep&) const = default;
};

// Reads a comma-separated step list; nothing (and the reason in error) for a bad item.
std::optional<std::vector<PlayStep>> ParseSteps(std::string_view list, std::string& error);
std::string FormatSteps(const std::vector<PlayStep>& steps);

struct GoalProgress {
    std::string goal;  // the goal's own text, "Collect 15 red bubbles"
    int have = 0;
    int need = 0;
};

using CellAt = std::pair<int, int>;

// What one step did.
struct StepRecord {
    PlayStep step;
    bool refused = false;
    // The bubble fired (its colour, or the special bubble's name); empty for taps.
    std::string kind;
    std::optional<CellAt> landed;
    // Board cells in the order their bubbles went.
    std::vector<CellAt> bursts;
    std::vector<CellAt> falls;
    int score = 0;
    std::vector<GoalProgress> goals;
};

struct PlayReport {
    int level = 0;
    std::uint32_t seed = 0;
    std::string result;  // "won", "lost" or "stopped"
    int score = 0;
    int stars = 0;
    int shotsFired = 0;
    int shotsLeft = 0;
    double gameSeconds = 0.0;
    std::vector<StepRecord> shots;
    std::vector<std::string> board;
    std::vector<std::string> events;
    // Wall-clock time of the run: the one field that differs between two runs of one list.
    double wallSeconds = 0.0;

    // The steps that were played, as a list --shots takes back.
    std::string Steps() const;
    // Field by field in a fixed order; the timing field only when asked for.
    std::string ToJson(bool withTiming = false) const;
    std::string ToText() const;
};

// The game scene of one level played headless, as a player would play it: the real scene from
// its start (intro, goals popup, guiding hand), a fixed 60 frames a second as fast as the
// machine runs, no window, no sound device, scripted outside services that record the
// analytics events and show no ads, and a fresh temporary data folder unless one is given
// (never the player's own). Every shot goes through the pointer path: press above the
// launcher, drag to the aim point, release.
//
// The engine keeps process-wide state (the store, the message bus, the random generator), so
// one session runs at a time in a process.
class PlaySession {
  public:
    struct Options {
        int level = 1;
        std::uint32_t seed = 1;
        std::optional<std::filesystem::path> contentDir;
        // The data folder; empty means a fresh temporary one, removed afterwards.
        std::optional<std::filesystem::path> dataDir;
        int screenWidth = 540;
        int screenHeight = 960;
    };

    // The longest wait for the game to be ready again, in game seconds.
    static constexpr float kMaxWait = 60.0f;

    explicit PlaySession(Options options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // False when the level could not be started; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Plays frames until the player may act again (a bubble in the launcher, input open,
    // nothing moving in the queue) or the level has ended. False when the level has ended, or
    // the game never became ready.
    bool WaitForTurn();
    bool Won() const;
    bool Lost() const;
    bool Ended() const { return Won() || Lost(); }

    // Plays one step and waits until it has settled.
    StepRecord Play(const PlayStep& step);
    // Lets a won level run its bonus throws up to the win popup (a lost one up to the
    // out-of-shots offer) and reports the whole game.
    PlayReport Finish();

    // What the bots look at.
    GameScreen& screen() const { return *screen_; }
    GameLogic& logic() const;
    PlayerBubbles& queue() const;
    Shooter& shooter() const;
    Engine& engine() const { return *engine_; }
    int ShotsLeft() const;
    // The goals with what the attempt has collected so far.
    std::vector<GoalProgress> Goals() const;
    // The board as text rows.
    std::vector<std::string> Board() const;
    double GameSeconds() const;

  private:
    class Watcher;

    bool Ready() const;
    void Frames(int count);
    void Press(Vector2 screen);
    void DragTo(Vector2 screen, int steps);
    void Release();
    void Tap(Vector2 screen);
    bool ScreenPointOfObject(const class GameObject* object, Vector2& out) const;
    bool Shoot(Vector2 aimPoint, StepRecord& record);
    bool TapSwap();
    bool TapEnergy();
    bool TapBooster(int index);
    void CloseStrayPopups(std::size_t keep);
    void TapPopupButton();
    void TapGuidedBooster();
    // Runs frames until the condition holds or the wait runs out; false on running out.
    template <class Condition>
    bool RunUntil(Condition done, float maxSeconds);

    Options options_;
    std::string error_;
    std::filesystem::path dataDir_;
    bool ownDataDir_ = false;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Watcher> watcher_;
    ScriptedAnalyticsSdk* analytics_ = nullptr;
    GameScreen* screen_ = nullptr;
    Vector2 pointer_;
    std::vector<StepRecord> records_;
    double wallStart_ = 0.0;
    bool wasSilent_ = false;
};

}  // namespace qy
