// The designers' headless play: how much faster than real time a scripted game runs, what one
// greedy game costs, and from that what `levels solve` over every shipped level costs.
//
// BM_PlayFixedList plays level 2 with a fixed list that fires every shot without winning, so
// the game runs from the scene's start to the out-of-shots offer; "x_realtime" is game time
// over wall time and "ms_per_2min" what two minutes of game time take. BM_GreedyLevel plays
// one level with the greedy bot (seed 1). BM_GreedyAllLevels plays every shipped level once
// with the bot; "solve_60x20_2cores_s" scales the measured mean game to 60 levels of 20 seeds
// on two cores (the solver runs one game per process, so the cores do not share work). The
// counters are in processor time, so a busy machine does not inflate them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/PlayBots.hpp"
#include "app/common/PlaySession.hpp"
#include "level/content/FileUtils.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace {

using qy::PlayReport;
using qy::PlaySession;

PlaySession::Options LevelSeed(int level, std::uint32_t seed) {
    PlaySession::Options options;
    options.level = level;
    options.seed = seed;
    return options;
}

// Processor time of this process: the play is one thread, so this is one core's work, and it
// does not grow when other programs share the machine (wall time does).
double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PlayFixedList(benchmark::State& state) {
    std::string error;
    // Bounces off both walls and straight shots into the empty middle: nothing much bursts.
    std::vector<qy::PlayStep> steps;
    const float angles[] = {60.0f, 120.0f, 88.0f, 35.0f, 145.0f, 75.0f};
    for (int i = 0; i < 40; ++i) steps.push_back(qy::PlayStep::Angle(angles[i % 6]));
    double game = 0.0, wall = 0.0;
    for (auto _ : state) {
        const double start = CpuNow();
        PlaySession session(LevelSeed(2, 1));
        if (!session.ok()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        for (const qy::PlayStep& step : steps) {
            if (!session.WaitForTurn()) break;
            session.Play(step);
        }
        PlayReport report = session.Finish();
        wall += CpuNow() - start;
        game += report.gameSeconds;
        benchmark::DoNotOptimize(report.score);
    }
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = game / wall;
    state.counters["ms_per_2min"] = 120.0 * 1000.0 * wall / game;
}
BENCHMARK(BM_PlayFixedList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GreedyLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    int shots = 0;
    double game = 0.0;
    for (auto _ : state) {
        PlaySession session(LevelSeed(level, 1));
        if (!session.ok()) {
            state.SkipWithError(session.error().c_str());
            return;
        }
        PlayReport report = qy::PlayWithBot(session, true, 1);
        shots = report.shotsFired;
        game = report.gameSeconds;
        benchmark::DoNotOptimize(report.score);
    }
    state.counters["shots"] = shots;
    state.counters["game_s"] = game;
}
BENCHMARK(BM_GreedyLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (int n = 1; n < 1000; ++n) {
        std::error_code ec;
        if (!std::filesystem::exists(
                qy::Resources::ContentRoot() / "Levels" / (std::to_string(n) + ".json"), ec))
            break;
        levels.push_back(n);
    }
    return levels;
}

void BM_GreedyAllLevels(benchmark::State& state) {
    const std::vector<int> levels = ShippedLevels();
    double wall = 0.0;
    int games = 0, wins = 0;
    for (auto _ : state) {
        for (int level : levels) {
            const double start = CpuNow();
            PlaySession session(LevelSeed(level, 1));
            if (!session.ok()) continue;
            PlayReport report = qy::PlayWithBot(session, true, 1);
            wall += CpuNow() - start;
            ++games;
            if (report.result == "won") ++wins;
        }
    }
    const double mean = games ? wall / games : 0.0;
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["mean_game_ms"] = mean * 1000.0;
    state.counters["won"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
    state.counters["solve_60x20_2cores_s"] = mean * 60.0 * 20.0 / 2.0;
}
BENCHMARK(BM_GreedyAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
