// The busiest frame of a level beside the floor of drawing a board at all.
//
// BM_BareSdlCircles is a plain SDL2 program's frame: clear a 540x960 window and draw 250
// filled circles (24-triangle fans, one SDL_RenderGeometry call each) with the software
// renderer, then present. BM_BusiestFrame is one frame of the game scene in the same kind of
// window while a shot's 40-bubble ripple bursts, 60 bubbles fall, score texts float and stars
// fly to the energy orb. Both run in the same process, one after the other, so the two figures
// come from the same machine state. Run under Xvfb (or any display); without one SDL's dummy
// video driver is used and the window is never shown.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/RedBandBoard.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/sdl/BareCircles.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "shooting/StarEnergy.hpp"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
void BM_BareSdlCircles(benchmark::State& state) {
    qy::BareCircles bare(kWidth, kHeight, static_cast<int>(state.range(0)));
    if (!bare.ok()) {
        state.SkipWithError(bare.error().c_str());
        return;
    }
    for (auto _ : state) bare.DrawFrame();
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using namespace qy;

// 300 bubbles on 29 rows of 11 (the red band of RedBandBoard), with the score texts and the
// stars the level adds. The camera shows the whole board.
struct BusyBoard {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<bench::RedBandBoard> board;

    BusyBoard() {
        SdlBackend::Options options;
        options.renderer = SdlBackend::Renderer::Software;
        options.vsync = false;
        options.offscreen = std::getenv("DISPLAY") == nullptr;
        backend = std::make_unique<SdlBackend>(*engine, options);
        board = std::make_unique<bench::RedBandBoard>(12.5f, 11.5f);
        auto* texts = GameObject::Create("ScoreTextPool")->AddComponent<ObjectPool>();
        texts->SetTemplateKey("Prefabs/ScoreText");
        // Stars fly from every falling bubble to the orb's place at the bottom right.
        GameObject* starHost = GameObject::Create("StarEnergy");
        starHost->SetActive(false);
        auto* starPool = starHost->AddComponent<ObjectPool>();
        starPool->SetTemplateKey("Prefabs/StarFlight");
        auto* stars = starHost->AddComponent<StarEnergy>();
        stars->Stars = starPool;
        stars->targetV3 = {5.0f, -11.0f};
        starHost->SetActive(true);
        board->logic->scoreTextPool = texts;
        board->Start();
        // A level under way has its effect pools filled.
        board->FillEffectPools();
        backend->RunFrames(3, 1.0f / 60.0f);
    }

    // Fires the shot and returns the CPU seconds of the dearest frame of the next 2.5 s.
    double BusiestFrame() {
        board->Shoot();
        double dearest = 0.0;
        for (int i = 0; i < 150; ++i) {
            double before = CpuSeconds();
            backend->RunFrames(1, 1.0f / 60.0f);
            dearest = std::max(dearest, CpuSeconds() - before);
        }
        return dearest;
    }
};

void BM_BusiestFrame(benchmark::State& state) {
    qy::BareCircles::UseDummyVideoWithoutDisplay();
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BusyBoard>();
        state.ResumeTiming();
        state.SetIterationTime(board->BusiestFrame());
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_BusiestFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlCircles)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
