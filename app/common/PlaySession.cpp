/*
 * Plays one level of the real game without a window and writes down what happened. The constructor
 * sets up content, seed, store, scripted services and the game scene in that order. Play turns a
 * step into pointer input, runs frames of fixed length until the game settles and stores a record;
 * Finish gathers the records into a report, printed as JSON or text. Steps have a text form, so a
 * report's step list can be played again. Store, data folder, random numbers and message listeners
 * are shared by the process, so keep one session alive at a time.
 */
#include "app/common/PlaySession.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "level/board/BubbleTypes.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/content/BoardText.hpp"
#include "level/content/FileUtils.hpp"
#include "level/goals/LevelGoal.hpp"
#include "level/pools/ListShuffle.hpp"
#include "meta/MapScenes.hpp"
#include "meta/MetaComponents.hpp"
#include "platform/audio/ClipBaker.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sdk/ScriptedAdNetwork.hpp"
#include "platform/sdk/ScriptedAnalyticsSdk.hpp"
#include "platform/sdk/ScriptedAttributionSdk.hpp"
#include "platform/sdk/ScriptedReviewBridge.hpp"
#include "platform/sdk/SdkRegistry.hpp"
#include "platform/store/DataDir.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "rules/GameLogic.hpp"
#include "rules/GameState.hpp"
#include "rules/ShotWatcher.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/Popup.hpp"
#include "screens/game/GameScreen.hpp"
#include "services/CtrlADsState.hpp"
#include "services/MessageCenter.hpp"
#include "services/PrefKeys.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/boosters/BoosterGuide.hpp"
#include "shooting/boosters/InGameBoosters.hpp"

namespace qy {
namespace {

// Game time moves by this fixed step however long a frame really takes, so the waits below are
// counted in frames and not on the wall clock.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDragSteps = 4;
// How long a tap's effect (a swap, the orb's bubble flying in) may take to show.
constexpr float kTapSettle = 1.0f;
constexpr float kSwapStart = 0.2f;
// How long a popup that holds the level stays before the player taps its button.
constexpr float kReadPopup = 2.5f;

double WallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The process id keeps two processes apart and the counter two sessions in one process. The folder
// is removed first because an earlier process with the same id may have left one. Errors are not
// reported from here.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quillamy-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n')) --b;
    return std::string(s.substr(a, b - a));
}

// strtol stops at the first character it cannot use, so leftovers as in "3x" show at end. A number
// too large for long is clamped by strtol and then falls outside the limits, which also make the
// cast to int exact.
std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < -100000 || v > 100000) return std::nullopt;
    return static_cast<int>(v);
}

// A colour bubble is named by its colour, another kind by its object's name up to "(Clone)", so
// "Bomb(Clone)" becomes "Bomb".
std::string KindOf(const Bubble& bubble) {
    if (const auto* colour = dynamic_cast<const ColorBubble*>(&bubble))
        return LowerCaseName(colour->Type);
    std::string name = bubble.gameObject().name();
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    return name;
}

// The bubble's own Row and Column are not proof enough: the tile there must hold this very bubble,
// not another that has taken its place.
bool InGrid(const GameLogic& logic, const Bubble& bubble) {
    return logic.level && logic.level->GetTile(bubble.Row, bubble.Column) == &bubble;
}

}  // namespace

// ---------------------------------------------------------------- steps

PlayStep PlayStep::Angle(float degrees) {
    PlayStep s;
    s.kind = Kind::Angle;
    s.angle = degrees;
    return s;
}

std::string PlayStep::ToString() const {
    switch (kind) {
        case Kind::Angle: {
            // The shortest text that reads back as the same angle ("90", "97.5", "25.25").
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, angle);
            return ec == std::errc() ? std::string(buf, end) : std::string("90");
        }
        case Kind::Cell:
            return "cell:" + std::to_string(row) + ":" + std::to_string(column);
        case Kind::Swap:
            return "swap";
        case Kind::Energy:
            return "energy";
        case Kind::Booster:
            return "booster:" + std::to_string(booster);
    }
    return "";
}

// Blanks around an item are ignored, and the first bad item ends the parse with nullopt and a
// message. One trailing comma is allowed: in "90," the second item is empty and ends at the list's
// end, so 90 stands alone. "90,,swap" and an empty list are errors.
std::optional<std::vector<PlayStep>> ParseSteps(std::string_view list, std::string& error) {
    std::vector<PlayStep> steps;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        std::string item = Trim(list.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            if (comma == list.size() && !steps.empty()) break;  // a trailing comma
            error = "empty step in the list";
            return std::nullopt;
        }
        PlayStep step;
        if (item == "swap") {
            step.kind = PlayStep::Kind::Swap;
        } else if (item == "energy") {
            step.kind = PlayStep::Kind::Energy;
        } else if (item.rfind("booster:", 0) == 0) {
            auto n = ParseInt(item.substr(8));
            if (!n || *n < 0 || *n > 3) {
                error = "booster needs a number from 0 to 3: " + item;
                return std::nullopt;
            }
            step.kind = PlayStep::Kind::Booster;
            step.booster = *n;
        } else if (item.rfind("cell:", 0) == 0) {
            std::string rest = item.substr(5);
            auto colon = rest.find(':');
            std::optional<int> r, c;
            if (colon != std::string::npos) {
                r = ParseInt(rest.substr(0, colon));
                c = ParseInt(rest.substr(colon + 1));
            }
            if (!r || !c || *r < 0 || *c < 0) {
                error = "cell needs a row and a column: " + item;
                return std::nullopt;
            }
            step.kind = PlayStep::Kind::Cell;
            step.row = *r;
            step.column = *c;
        } else {
            char* end = nullptr;
            float degrees = std::strtof(item.c_str(), &end);
            // strtof accepts "inf" and "nan", hence the isfinite test; a misspelt word such as
            // "swop" stops it at once and is caught by end.
            if (*end != '\0' || !std::isfinite(degrees) || degrees < -360.0f || degrees > 360.0f) {
                error = "not an angle, cell, swap, energy or booster: " + item;
                return std::nullopt;
            }
            step = PlayStep::Angle(degrees);
        }
        steps.push_back(step);
        if (comma == list.size()) break;
    }
    if (steps.empty()) {
        error = "the step list is empty";
        return std::nullopt;
    }
    return steps;
}

std::string FormatSteps(const std::vector<PlayStep>& steps) {
    std::string out;
    for (const PlayStep& s : steps) {
        if (!out.empty()) out += ',';
        out += s.ToString();
    }
    return out;
}

// ---------------------------------------------------------------- report

std::string PlayReport::Steps() const {
    // Refused steps are included, so the list repeats the session as it was played.
    std::vector<PlayStep> steps;
    for (const StepRecord& r : shots) steps.push_back(r.step);
    return FormatSteps(steps);
}

namespace {

nlohmann::ordered_json CellJson(const std::optional<CellAt>& cell) {
    // A shot that was not seen in a cell is written as null, which a reader can tell from cell [0,
    // 0].
    if (!cell) return nullptr;
    return nlohmann::ordered_json::array({cell->first, cell->second});
}

nlohmann::ordered_json CellsJson(const std::vector<CellAt>& cells) {
    auto out = nlohmann::ordered_json::array();
    for (const CellAt& c : cells) out.push_back(nlohmann::ordered_json::array({c.first, c.second}));
    return out;
}

nlohmann::ordered_json GoalsJson(const std::vector<GoalProgress>& goals) {
    auto out = nlohmann::ordered_json::array();
    for (const GoalProgress& g : goals) {
        nlohmann::ordered_json j;
        j["goal"] = g.goal;
        j["have"] = g.have;
        j["need"] = g.need;
        out.push_back(std::move(j));
    }
    return out;
}

double Hundredths(double seconds) {
    return std::round(seconds * 100.0) / 100.0;
}

}  // namespace

// ordered_json keeps the keys in the order they are set here. Wall time is written only on request
// because it differs between two runs of the same script; leaving it out lets their reports be
// compared as text.
std::string PlayReport::ToJson(bool withTiming) const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["seed"] = seed;
    j["result"] = result;
    j["score"] = score;
    j["stars"] = stars;
    j["shots_fired"] = shotsFired;
    j["shots_left"] = shotsLeft;
    j["game_seconds"] = Hundredths(gameSeconds);
    j["steps"] = Steps();
    auto list = nlohmann::ordered_json::array();
    for (const StepRecord& r : shots) {
        nlohmann::ordered_json s;
        s["aim"] = r.step.ToString();
        s["refused"] = r.refused;
        s["kind"] =
            r.kind.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(r.kind);
        s["landed"] = CellJson(r.landed);
        s["bursts"] = CellsJson(r.bursts);
        s["falls"] = CellsJson(r.falls);
        s["score"] = r.score;
        s["goals"] = GoalsJson(r.goals);
        list.push_back(std::move(s));
    }
    j["shots"] = std::move(list);
    j["board"] = board;
    j["events"] = events;
    if (withTiming) j["wall_seconds"] = wallSeconds;
    return j.dump(2) + "\n";
}

// Numbers each step, swaps and refused ones included, so the last number can be larger than the
// shots fired. The fixed buffer serves the two header lines; step lines are built as strings
// because their length grows with the number of goals.
std::string PlayReport::ToText() const {
    std::string out;
    char buf[256];
    std::snprintf(buf, sizeof buf, "level %d, seed %u: %s with %d points, %d star%s\n", level, seed,
                  result.c_str(), score, stars, stars == 1 ? "" : "s");
    out += buf;
    std::snprintf(buf, sizeof buf, "%d shot%s fired, %d left, %.2f s of game time\n", shotsFired,
                  shotsFired == 1 ? "" : "s", shotsLeft, Hundredths(gameSeconds));
    out += buf;
    int n = 0;
    for (const StepRecord& r : shots) {
        std::string line = std::to_string(++n) + ". " + r.step.ToString();
        if (r.refused) {
            line += "  refused";
        } else {
            if (!r.kind.empty()) line += "  " + r.kind;
            if (r.landed)
                line += " -> (" + std::to_string(r.landed->first) + "," +
                        std::to_string(r.landed->second) + ")";
            line += "  " + std::to_string(r.bursts.size()) + " burst, " +
                    std::to_string(r.falls.size()) + " fell, score " + std::to_string(r.score);
            for (const GoalProgress& g : r.goals)
                line += "  [" + std::to_string(g.have) + "/" + std::to_string(g.need) + "]";
        }
        out += line + "\n";
    }
    if (!board.empty()) {
        out += "board:\n";
        for (const std::string& row : board) out += "  " + row + "\n";
    }
    out += "steps: " + Steps() + "\n";
    return out;
}

// ---------------------------------------------------------------- watcher

// Collects the cells that burst and fell while one step is played.
class PlaySession::Watcher : public ShotWatcher {
  public:
    void OnBurst(const Bubble&, int row, int column) override {
        if (record) record->bursts.emplace_back(row, column);
    }
    void OnFall(const Bubble&, int row, int column) override {
        if (record) record->falls.emplace_back(row, column);
    }
    // Set by Shoot for the length of one shot and null otherwise, so bursts and falls at other
    // times are dropped. It points at Play's local record and must be cleared before Play returns.
    StepRecord* record = nullptr;
};

// ---------------------------------------------------------------- session

PlaySession::PlaySession(Options options) : options_(std::move(options)) {
    wallStart_ = WallNow();
    // Nobody hears a headless game: its sounds are played (and counted) as silent clips, so no
    // time goes into making samples.
    wasSilent_ = ClipBaker::silent();
    ClipBaker::SetSilent(true);
    Debug::SetEchoToStderr(false);
    Debug::ClearRecord();
    if (options_.contentDir) Resources::SetContentRoot(*options_.contentDir);
    // Failures from here on set error_ and return instead of throwing, so the object is complete
    // and its destructor still runs. The content root is set first because the level is looked up
    // in it.
    if (!FileUtils::LoadLevel(options_.level)) {
        error_ = "no level " + std::to_string(options_.level) + " in " +
                 Resources::ContentRoot().string();
        return;
    }
    // Seeded before the scene is loaded, so the level is built from the given seed.
    Random::InitState(options_.seed);
    ListShuffle::Seed(options_.seed);
    if (options_.dataDir) {
        dataDir_ = *options_.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
    } else {
        dataDir_ = MakeTempDir();
        ownDataDir_ = true;
    }
    DataDir::Set(dataDir_);
    if (!PlayerPrefs::Open(dataDir_)) {
        error_ = "the store in " + dataDir_.string() + " did not open: " + PlayerPrefs::Problem();
        return;
    }
    // The listeners and the CtrlADsState instance are shared by the process and not owned by the
    // engine, so what an earlier session left is cleared before the scene is built.
    MessageCenter::ClearALLMessageListener();
    MetaComponents::RegisterAll();
    CtrlADsState::Instance().Reset();
    // The game scene takes its level from this preference, so it is written after the store opens
    // and before the scene loads.
    PlayerPrefs::SetInt(PrefKeys::LastSelectedLevel.Name, options_.level);

    engine_ = std::make_unique<Engine>();
    engine_->SetDrawable(false);  // nothing of a scripted game is ever drawn
    backend_ =
        std::make_unique<HeadlessBackend>(*engine_, options_.screenWidth, options_.screenHeight);
    pointer_ = {options_.screenWidth * 0.5f, options_.screenHeight * 0.5f};
    // The scripted services go in before the scene loads, so that code starting with it finds
    // them. analytics_ points at an object in the engine's registry, so use it only while engine_
    // lives; Finish reads its events.
    auto& sdks = engine_->GetSystem<SdkRegistry>();
    sdks.InstallAds<ScriptedAdNetwork>();
    analytics_ = &sdks.InstallAnalytics<ScriptedAnalyticsSdk>();
    sdks.InstallAttribution<ScriptedAttributionSdk>();
    sdks.InstallReview<ScriptedReviewBridge>();

    MapScenes::RegisterAll(*engine_);
    engine_->LoadScene("Game");
    engine_->FlushSceneLoad();
    GameObject* object = engine_->Find("GameScreen");
    screen_ = object ? object->GetComponent<GameScreen>() : nullptr;
    if (!screen_) {
        error_ = "the game scene has no level controller";
        return;
    }
    Frames(1);  // the controller starts and builds the level
    if (!screen_->GameLogic || !screen_->PlayerBubbles || !screen_->Shooter) {
        error_ = "the game scene is missing its rules, queue or shooter";
        return;
    }
    // Attached after the first frame, once the rules are known to exist; the destructor takes the
    // pointer back before the watcher is freed.
    watcher_ = std::make_unique<Watcher>();
    screen_->GameLogic->watcher = watcher_.get();
}

PlaySession::~PlaySession() {
    // Order matters: the rules let go of the watcher first, the backend goes before the engine it
    // refers to, and the store is closed before its folder is removed.
    if (screen_ && screen_->GameLogic) screen_->GameLogic->watcher = nullptr;
    backend_.reset();
    engine_.reset();
    MessageCenter::ClearALLMessageListener();
    PlayerPrefs::Close();
    DataDir::Reset();
    if (ownDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    ClipBaker::SetSilent(wasSilent_);
}

// This and the two accessors below dereference without a test, so they need a session whose scene
// was set up in full.
GameLogic& PlaySession::logic() const {
    return *screen_->GameLogic;
}
PlayerBubbles& PlaySession::queue() const {
    return *screen_->PlayerBubbles;
}
Shooter& PlaySession::shooter() const {
    return *screen_->Shooter;
}

bool PlaySession::Won() const {
    return screen_ && logic().GameWon();
}
bool PlaySession::Lost() const {
    return screen_ && logic().GameLost();
}
int PlaySession::ShotsLeft() const {
    return screen_ ? queue().NumBubblesLeft : 0;
}
double PlaySession::GameSeconds() const {
    return engine_ ? static_cast<double>(engine_->clock().frameCount) * kFrame : 0.0;
}

void PlaySession::Frames(int count) {
    backend_->RunFrames(count, kFrame);
}

template <class Condition>
bool PlaySession::RunUntil(Condition done, float maxSeconds) {
    // One second is about 60 frames. done is asked before each frame and once after the last, so a
    // condition already met costs no frame; conditions that count or record, as in WaitForTurn and
    // Shoot, rely on being asked once a frame.
    const int limit = static_cast<int>(maxSeconds / kFrame);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

// The player may act: a bubble in the launcher, input open, nothing moving in the queue, and
// the last shot's resolution over (the game lets a player shoot while the last bursts of a long
// ripple still run; a script waits for them, so that each step reports what it did).
bool PlaySession::Ready() const {
    PlayerBubbles& q = queue();
    return screen_->CanPlayerShoot() && q.currentBubble && !q.ISChangingBubble &&
           shooter().CanInput && !q.swappingBubbles() && !q.spawningNextBubbles() &&
           !logic().IsResolving();
}

// False means there is no turn to take: the session failed, the level ended or kMaxWait ran out.
// Frames run by a tap inside the condition do not count toward that limit.
bool PlaySession::WaitForTurn() {
    if (!ok()) return false;
    // A popup that stays open holds the level (a guide waits for its OK): after the time a
    // player takes to read it, its button is tapped. The goals popup closes by itself first.
    int popupFrames = 0;
    bool arrived = RunUntil(
        [this, &popupFrames] {
            if (Ended() || Ready()) return true;
            // A booster guide holds the level with no popup: a mask over the booster row
            // points at the booster to try.
            const bool held = screen_->IsPopupOpen() || !logic().GameStarted();
            // The count starts again when the hold lifts and after a tap, so a popup that needs a
            // second tap gets another 2.5 seconds, about 150 frames.
            popupFrames = held ? popupFrames + 1 : 0;
            if (popupFrames >= static_cast<int>(kReadPopup / kFrame)) {
                popupFrames = 0;
                if (screen_->IsPopupOpen())
                    TapPopupButton();
                else
                    TapGuidedBooster();
            }
            return false;
        },
        kMaxWait);
    return arrived && !Ended();
}

// The frame after the event lets the game see the press before a move or release follows. pointer_
// is kept so that DragTo and Release go on from here.
void PlaySession::Press(Vector2 screen) {
    pointer_ = screen;
    backend_->PointerDown(screen);
    Frames(1);
}

void PlaySession::DragTo(Vector2 screen, int steps) {
    Vector2 from = pointer_;
    // From (0, 0) to (40, 80) in 4 steps the pointer visits (10, 20), (20, 40), (30, 60) and (40,
    // 80); starting at 1 skips the point already pressed and ends on the target.
    for (int i = 1; i <= steps; ++i) {
        pointer_ = Vector2::Lerp(from, screen, static_cast<float>(i) / static_cast<float>(steps));
        backend_->PointerMove(pointer_);
        Frames(1);
    }
}

void PlaySession::Release() {
    backend_->PointerUp(pointer_);
    Frames(1);
}

void PlaySession::Tap(Vector2 screen) {
    Press(screen);
    Release();
}

// An interface object gives its rectangle's centre, already in screen units; a world object goes
// through the main camera. An inactive object returns false, as a tap there could hit something
// else at that point.
bool PlaySession::ScreenPointOfObject(const GameObject* object, Vector2& out) const {
    if (!object || !object->activeInHierarchy()) return false;
    if (const auto* rect = object->GetComponent<RectTransform>()) {
        out = rect->screenRect().center();
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->WorldToScreenPoint(object->transform().position());
    return true;
}

// Entries follow the order of levelInfo.Goals, which GoalTargets relies on to pair them by index.
// have is the raw count and may pass need.
std::vector<GoalProgress> PlaySession::Goals() const {
    std::vector<GoalProgress> out;
    if (!screen_) return out;
    const GameState& state = logic().GameState();
    auto count = [](const auto& map, auto key) {
        auto it = map.find(key);
        return it == map.end() ? 0 : it->second;
    };
    for (const LevelGoal& goal : screen_->levelInfo.Goals) {
        GoalProgress g;
        g.goal = GoalText(goal);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                g.need = v.Amount;
                if constexpr (std::is_same_v<T, CollectBubblesGoal>)
                    g.have = count(state.ExplodedBubbles, v.Type);
                else if constexpr (std::is_same_v<T, CollectRandomBubblesGoal>)
                    g.have = count(state.ExplodedBubbles, v.ConcreteType);
                else if constexpr (std::is_same_v<T, CollectCollectablesGoal>)
                    g.have = count(state.CollectedCollectables, v.Type);
                else
                    g.have = state.CollectedLeaves;
            },
            goal);
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<std::string> PlaySession::Board() const {
    std::vector<std::string> rows;
    if (!screen_ || !logic().level) return rows;
    const std::string text = PrintBoardText(*logic().level);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

// The shot through the pointer: a press a world unit above the launcher (above the height an
// aim must start from and clear of the launcher's bubble, whose press is a tap on the queue),
// a drag to the aim point, a release. Then the frames until the shot has settled.
bool PlaySession::Shoot(Vector2 aimPoint, StepRecord& record) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    // Remembered before the press: if the launcher still holds this bubble after the release, no
    // shot was fired and the step is refused.
    Bubble* loaded = queue().currentBubble.get();
    Vector2 start =
        camera->WorldToScreenPoint(shooter().transform().position() + Vector2{0.0f, 1.0f});
    // Set before the press so that bursts from the first frames are caught; both ways out below
    // clear it.
    watcher_->record = &record;
    Press(start);
    DragTo(aimPoint, kDragSteps);
    Release();
    if (!loaded || queue().currentBubble.get() == loaded) {
        watcher_->record = nullptr;
        return false;
    }
    record.kind = KindOf(*loaded);
    // The shot is in its cell from the frame of contact until its ripple takes it.
    UseRef<Bubble> shot(loaded);
    // landed is written on the first frame that finds the shot both the last one the rules took
    // and in its own tile. Later frames leave it alone, and it stays empty if the shot is not seen
    // in a cell.
    auto settled = [&] {
        if (!record.landed && shot && logic().lastShotBubble.get() == shot.get() &&
            InGrid(logic(), *shot.get()))
            record.landed = CellAt{shot->Row, shot->Column};
        return Ended() || Ready();
    };
    RunUntil(settled, kMaxWait);
    watcher_->record = nullptr;
    return true;
}

bool PlaySession::TapSwap() {
    PlayerBubbles& q = queue();
    // Success is judged by the bubble in the launcher and not by the tap: a refused swap waits out
    // kSwapStart, about 12 frames, and the launcher still holds the same bubble.
    Bubble* before = q.currentBubble.get();
    Vector2 at;
    if (!ScreenPointOfObject(q.SwapBubblesIcon.get(), at)) return false;
    Tap(at);
    // The swap may start a frame or two after the release (a button acts on its click); a
    // refused one never starts.
    RunUntil([&] { return q.swappingBubbles() || q.currentBubble.get() != before; }, kSwapStart);
    RunUntil([&] { return !q.swappingBubbles(); }, kTapSettle);
    return q.currentBubble.get() != before;
}

bool PlaySession::TapEnergy() {
    PlayerBubbles& q = queue();
    // With a special bubble already active the flag could not show whether this tap worked, so the
    // step is refused up front.
    if (q.IsSpecialBubbleActive) return false;
    Vector2 at;
    if (!ScreenPointOfObject(q.LoadAlready.get(), at)) return false;
    Tap(at);
    return q.IsSpecialBubbleActive;
}

bool PlaySession::TapBooster(int index) {
    InGameBoostersWidget* row = screen_->inGameBoostersWidget.get();
    if (!row || index < 0 || static_cast<std::size_t>(index) >= row->buttons.size()) return false;
    InGameBoosterButton* button = row->buttons[static_cast<std::size_t>(index)].get();
    if (!button) return false;
    // Super aim shows on the shooter and the other boosters on the queue, so a different flag is
    // compared before and after. One already set before the tap makes the step count as refused.
    const bool superAim = index == static_cast<int>(PurchasableBoosterBubbleType::SuperAim);
    const bool before = superAim ? shooter().isSuperAimEnabled : queue().IsSpecialBubbleActive;
    Vector2 at;
    if (!ScreenPointOfObject(&button->gameObject(), at)) return false;
    // Counted before the tap so that a popup already open then is left alone.
    std::size_t popups = screen_->CurrentPopups.size();
    Tap(at);
    Frames(2);
    const bool after = superAim ? shooter().isSuperAimEnabled : queue().IsSpecialBubbleActive;
    // An empty stock offers the pack for sale; a player who only wanted to shoot closes it.
    CloseStrayPopups(popups);
    return after && !before;
}

namespace {

// The first active button under the object, preferring one named "OkButton".
GameObject* FindButton(Transform& root, bool okOnly) {
    // Depth first in child order: the root itself is not tested, and an inactive child is skipped
    // with everything under it. With okOnly, a button of another name is passed over but its
    // children are still searched.
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (!child || !child->gameObject().activeInHierarchy()) continue;
        GameObject& object = child->gameObject();
        const bool button = object.GetComponent<Button>() || object.GetComponent<AnimatedButton>();
        if (button && (!okOnly || object.name() == "OkButton")) return &object;
        if (GameObject* found = FindButton(*child, okOnly)) return found;
    }
    return nullptr;
}

}  // namespace

// Works on the newest popup. The OK button is searched for through the whole tree first, so
// another button that comes earlier is not chosen in its place.
void PlaySession::TapPopupButton() {
    if (screen_->CurrentPopups.empty()) return;
    GameObject* top = screen_->CurrentPopups.back().get();
    if (!top) return;
    GameObject* button = FindButton(top->transform(), true);
    if (!button) button = FindButton(top->transform(), false);
    // The swap guide has no button of its own: it points at the swap button beside the
    // launcher, shown on a panel of its own.
    if (!button)
        if (GameObject* panel = engine_->Find("changepanel"); panel && panel->activeInHierarchy())
            button = FindButton(panel->transform(), false);
    Vector2 at;
    if (button && ScreenPointOfObject(button, at)) Tap(at);
}

void PlaySession::TapGuidedBooster() {
    InGameBoostersWidget* row = screen_->inGameBoostersWidget.get();
    DaojuMask* mask = row ? row->gameObject().GetComponentInChildren<DaojuMask>(true) : nullptr;
    if (!mask || !mask->ButtonMask || !mask->ButtonMask->activeInHierarchy()) return;
    // Each button is paired with the image that marks it; the first whose image is showing is
    // tapped and the rest are left.
    const std::pair<GameObject*, GameObject*> choices[] = {
        {mask->Button1.get(), mask->MaxUseImg1.get()},
        {mask->Button2.get(), mask->MaxUseImg2.get()},
        {mask->Button3.get(), mask->MaxUseImg3.get()}};
    for (auto [button, badge] : choices) {
        Vector2 at;
        if (button && badge && badge->activeInHierarchy() && ScreenPointOfObject(button, at)) {
            Tap(at);
            return;
        }
    }
}

void PlaySession::CloseStrayPopups(std::size_t keep) {
    // A popup without a Popup component, or one that will not close, would loop for ever; eight
    // rounds of up to kTapSettle end it after about 8 seconds of game time.
    for (int guard = 0; guard < 8 && screen_->CurrentPopups.size() > keep; ++guard) {
        if (GameObject* top = screen_->CurrentPopups.back().get())
            if (auto* popup = top->GetComponent<Popup>()) popup->Close();
        RunUntil([&] { return screen_->CurrentPopups.size() <= keep; }, kTapSettle);
    }
}

// Waits for the next turn before reading score and goals, so they include what the step caused. A
// refused step is recorded too, also one asked for after the level has ended.
StepRecord PlaySession::Play(const PlayStep& step) {
    StepRecord record;
    record.step = step;
    if (!ok() || Ended()) {
        record.refused = true;
    } else {
        switch (step.kind) {
            case PlayStep::Kind::Angle:
                record.refused = !Shoot(shooter().ScreenPointForAngle(step.angle), record);
                break;
            case PlayStep::Kind::Cell: {
                std::optional<Vector2> at = shooter().ScreenPointForCell(step.row, step.column);
                // A cell that gives no aim point refuses the step without touching the pointer.
                record.refused = !at || !Shoot(*at, record);
                break;
            }
            case PlayStep::Kind::Swap:
                record.refused = !TapSwap();
                break;
            case PlayStep::Kind::Energy:
                record.refused = !TapEnergy();
                break;
            case PlayStep::Kind::Booster:
                record.refused = !TapBooster(step.booster);
                break;
        }
        if (!Ended()) WaitForTurn();
    }
    record.score = screen_ ? logic().GameState().Score : 0;
    record.goals = Goals();
    records_.push_back(record);
    return record;
}

PlayReport PlaySession::Finish() {
    PlayReport report;
    report.level = options_.level;
    report.seed = options_.seed;
    report.shots = records_;
    for (const StepRecord& r : records_)
        if (r.step.IsShot() && !r.refused) ++report.shotsFired;
    if (ok()) {
        // The level can be decided some frames before its ending popup is asked for, so Finish
        // runs on until that request, or until kMaxWait, and reads the win's stars afterwards.
        auto asked = [this](const char* key) {
            const auto& keys = screen_->popupRequests();
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        if (Won()) {
            RunUntil([&] { return asked("Popups/WinPopup"); }, kMaxWait);
            report.result = "won";
            report.stars = screen_->lastWinStars();
        } else if (Lost()) {
            RunUntil([&] { return asked("Popups/OutOfBubblesPopup"); }, kMaxWait);
            report.result = "lost";
        } else {
            // The level was still undecided when the steps ran out.
            report.result = "stopped";
        }
        report.score = logic().GameState().Score;
        report.shotsLeft = ShotsLeft();
        report.board = Board();
        for (const auto& e : analytics_->events) report.events.push_back(e.name);
    } else {
        report.result = "stopped";
    }
    // Read after the waits above, so the frames spent on the ending are included.
    report.gameSeconds = GameSeconds();
    report.wallSeconds = WallNow() - wallStart_;
    return report;
}

}  // namespace qy
