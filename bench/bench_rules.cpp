// The rules' price of one shot on a full board, and of the two grid searches every shot makes.
//
// One shot: 300 bubbles built by the factory from the shipped templates; the shot completes a
// 40-bubble red band and the 60 bubbles that hang only from it fall. The figure is the time
// spent inside GameLogic from the contact to the goal check that follows the fall, summed over
// the frames the resolution spans (the engine's own frame work, the falling bodies' physics
// and drawing are not in it): GameLogic::WorkTime.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/RedBandBoard.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

constexpr int kColumns = bench::RedBandBoard::kColumns;
constexpr float kFrame = 0.01f;

struct ShotBoard {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    bench::RedBandBoard board{12.0f, 11.0f};

    explicit ShotBoard(bool warm) {
        board.Start();
        if (warm) board.FillEffectPools();
        engine->Frame(kFrame);
    }

    // Lands a red shot in the band's gap and runs the frames until the fall's goal check.
    std::chrono::nanoseconds Shot() {
        board.logic->ResetWorkTime();
        board.Shoot();
        // 40 bursts 0.08 s apart, the fall 0.04 s after the last and the goal check with it:
        // the frame in which the grid is down to the anchor rows.
        for (int i = 0; i < 400 && board.OnBoard() > bench::RedBandBoard::kAnchor; ++i)
            engine->Frame(kFrame);
        return board.logic->WorkTime();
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
        const int before = board->board.bubbles;
        state.ResumeTiming();
        const auto work = board->Shot();
        state.SetIterationTime(std::chrono::duration<double>(work).count());
        state.PauseTiming();
        burst = board->board.logic->GameState().ExplodedBubbles[ColorBubbleType::Red];
        fell = before + 1 - burst - board->board.OnBoard();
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
