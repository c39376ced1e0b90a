// The rules' price of one shot on a full board, and of the two grid searches every shot makes.
//
// One shot: 300 bubbles built by the factory from the shipped templates; the shot completes a
// 40-bubble red band and the 60 bubbles that hang only from it fall. The figure is the time
// spent inside GameLogic from the contact to the goal check that follows the fall, summed over
// the frames the resolution spans (the engine's own frame work, the falling bodies' physics
// and drawing are not in it): GameLogic::WorkTime.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "rules/GameLogic.hpp"
#include "screens/GameComponents.hpp"

namespace qy {
namespace {

constexpr int kColumns = 11;
constexpr float kTile = 0.8f;
constexpr float kFrame = 0.01f;

// The roles above the rules, doing nothing: only the rules' own work is priced.
class QuietScreen : public Component, public RulesScreen {
  public:
    bool IsInputLocked() const override { return false; }
    void LockInput() override {}
    void UnlockInput() override {}
    void MoveNeighbours(Bubble&, int, float) override {}
    void ShakeBubble(Bubble&, Vector2, float, std::function<void()> onDone) override {
        if (onDone) onDone();
    }
    void OnGameContinued() override {}
    void OnGameRestarted() override {}
    void InitializeLevel() override {}
    void OpenLevelCompletedAnimation() override {}
    void OpenWinPopupAsync() override {}
    void OpenOutOfBubblesPopupAsync() override {}
};

class QuietQueue : public PlayerQueue {
  public:
    bool HasBubblesLeftToShoot() const override { return true; }
    void OnGameEnded() override {}
    void OnGameContinued(int) override {}
    void PlayEndOfGameSequence() override {}
    void ShowStopBubble(Vector2) override {}
    void OnSpecialBubbleShot() override {}
};

// Rows 0-18: 200 anchor bubbles in four colours that never meet red. Rows 19-22: the red
// band, one cell of row 22 left for the shot. Below: 60 more that hang only from the band.
ColorBubbleType ColourAt(int row, int column, int& made) {
    ++made;
    if (row >= 19 && row <= 22 && !(row == 22 && column >= 9)) return ColorBubbleType::Red;
    return static_cast<ColorBubbleType>((row + 2 * column) % 4);  // Black, Blue, Brown, Green
}

struct ShotBoard {
    static constexpr int kAnchor = 200;
    static constexpr int kShotRow = 22;
    static constexpr int kShotColumn = 4;

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameLogic* logic = nullptr;
    QuietQueue* queue = nullptr;
    BubblePool* pools = nullptr;
    BubbleFactory* factory = nullptr;
    std::unique_ptr<Level> level;
    LevelInfo info;
    int bubbles = 0;

    explicit ShotBoard(bool warm) {
        GameComponents::RegisterAll();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 12.0f;
        pools =
            Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"))->GetComponent<BubblePool>();
        auto* fx = Instantiate(Resources::LoadTemplate("Prefabs/FxPool"))->GetComponent<FxPool>();
        auto* screen = GameObject::Create("GameScreen")->AddComponent<QuietScreen>();
        logic = GameObject::Create("GameLogic")->AddComponent<GameLogic>();
        queue = GameObject::Create("PlayerBubbles")->AddComponent<QuietQueue>();
        GameObject* host = GameObject::Create("BubbleFactory");
        host->SetActive(false);
        factory = host->AddComponent<BubbleFactory>();
        factory->BubblePool = pools;
        factory->GameLogic = logic;
        factory->PlayerBubbles = queue;
        host->SetActive(true);
        logic->gameScreen = screen;
        logic->playerBubbles = queue;
        logic->bubbleFactory = factory;
        logic->fxPool = fx;

        constexpr int kRows = 29;
        info.Number = 900;
        info.Rows = kRows;
        info.Columns = kColumns;
        info.NumBubbles = 5;
        info.Goals = {CollectBubblesGoal{ColorBubbleType::Red, 1000}};
        level = std::make_unique<Level>(kRows, kColumns);
        ScreenLayoutInfo layout;
        layout.TileWidth = kTile;
        layout.TileHeight = kTile;
        layout.TotalWidth = kTile * kColumns * 0.91f;
        layout.TotalHeight = kTile * kRows * 0.85f;
        layout.BaseLineY = 11.0f - layout.TotalHeight;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < level->WidthOf(r) && bubbles < 299; ++c) {
                if (r == kShotRow && c == kShotColumn) continue;
                ColorBubbleType colour = ColourAt(r, c, bubbles);
                Bubble* b =
                    factory->CreateBubble(TileInfo{BubbleTileInfo{colour, CoverType::None}});
                b->Row = r;
                b->Column = c;
                b->transform().SetPosition(LevelUtils::CalculatePosition(layout, r, c));
                level->Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b;
            }
        }
        std::vector<std::vector<Vector2>> positions;
        for (int r = 0; r < kRows; ++r) {
            positions.emplace_back();
            for (int c = 0; c < level->WidthOf(r); ++c)
                positions.back().push_back(LevelUtils::CalculatePosition(layout, r, c));
        }
        logic->SetGameInfo(*level, info, layout, positions, {});
        logic->StartGame();
        // A level that has been played for a while has its effect pools filled; a first shot
        // that bursts 100 bubbles would otherwise price the pools making their copies.
        if (warm) {
            for (ObjectPool* pool : fx->AllPools()) {
                std::vector<GameObject*> taken;
                for (int i = 0; i < 110; ++i) taken.push_back(pool->GetObject());
                for (GameObject* object : taken) pool->ReturnObject(object);
            }
        }
        engine->Frame(kFrame);
    }

    int OnBoard() const {
        int n = 0;
        for (const auto& row : level->Tiles)
            for (const Bubble* b : row) n += b ? 1 : 0;
        return n;
    }

    // Lands a red shot in the band's gap and runs the frames until the fall's goal check.
    std::chrono::nanoseconds Shot() {
        auto* shot = pools->GetColorBubblePool(ColorBubbleType::Red)
                         ->GetObject()
                         ->GetComponent<ColorBubble>();
        shot->GameLogic = logic;
        shot->transform().SetPosition(
            LevelUtils::CalculatePosition(logic->layout, kShotRow, kShotColumn));
        queue->LastShotBubble = shot;
        logic->ResetWorkTime();
        logic->HandleMatches(*shot, *level->GetTile(kShotRow, kShotColumn - 1));
        // 40 bursts 0.08 s apart, the fall 0.04 s after the last and the goal check with it:
        // the frame in which the grid is down to the anchor rows.
        for (int i = 0; i < 400 && OnBoard() > kAnchor; ++i) engine->Frame(kFrame);
        return logic->WorkTime();
    }
};

// Argument 1: the effect pools already hold enough copies (play under way); 0: a first shot.
void BM_RulesOneShotBurstsFortyDropsSixty(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    int burst = 0;
    int fell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<ShotBoard>(warm);
        const int before = board->bubbles;
        state.ResumeTiming();
        const auto work = board->Shot();
        state.SetIterationTime(std::chrono::duration<double>(work).count());
        state.PauseTiming();
        burst = board->logic->GameState().ExplodedBubbles[ColorBubbleType::Red];
        fell = before + 1 - burst - board->OnBoard();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["burst"] = burst;
    state.counters["fell"] = fell;
}
BENCHMARK(BM_RulesOneShotBurstsFortyDropsSixty)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// A full 20-row board of plain colour bubbles (no engine needed for the grid searches).
struct FullBoard {
    std::vector<std::unique_ptr<ColorBubble>> owned;
    Level level{20, kColumns};
    ColorBubble* start = nullptr;

    // group: how the colours are laid out; 0 = stripes of rows (each row one group), 1 = two
    // colours in a checker, so that most groups are tiny.
    FullBoard() {
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < level.WidthOf(r); ++c) {
                auto colour = r < 10 ? ColorBubbleType::Red : static_cast<ColorBubbleType>(c % 3);
                owned.push_back(std::make_unique<ColorBubble>(r, c, colour));
                level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    owned.back().get();
            }
        start = owned.front().get();
    }
};

// The worst case: the first ten rows are one red group of 105 bubbles.
void BM_GetMatchesOnAFullBoard(benchmark::State& state) {
    Engine engine;
    FullBoard board;
    std::size_t size = 0;
    for (auto _ : state) {
        auto group = LevelUtils::GetMatches(board.level, *board.start);
        size = group.size();
        benchmark::DoNotOptimize(group.data());
    }
    state.counters["group"] = static_cast<double>(size);
}
BENCHMARK(BM_GetMatchesOnAFullBoard)->Unit(benchmark::kMicrosecond);

// Row 0 removed: the whole board of 210 bubbles is one floating island.
void BM_FindFloatingIslandsOnAFullBoard(benchmark::State& state) {
    Engine engine;
    FullBoard board;
    for (auto& cell : board.level.Tiles[0]) cell = nullptr;
    std::size_t islands = 0;
    for (auto _ : state) {
        auto found = LevelUtils::FindFloatingIslands(board.level);
        islands = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["islands"] = static_cast<double>(islands);
}
BENCHMARK(BM_FindFloatingIslandsOnAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qy
