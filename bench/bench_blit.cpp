// The window copy of an upright picture, per output pixel: a panel faded to 0.93 (the guide
// panel of level 1) tinted on the fly and from its picture prepared in that tint, a plain
// blend (a sprite with soft edges), an opaque copy (a covering background), and the same
// panel added. The picture is 380 x 95 with clear corners and soft edges, drawn into a
// 540 x 960 output that holds varied pixels. Compare with the renderer's own figures in the
// report of the change (callgrind, the game at rest).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/UprightCopy.hpp"

namespace {

using qy::UprightCopy;

constexpr int kW = 380, kH = 95, kOutW = 540, kOutH = 960;

struct Pictures {
    std::vector<std::uint32_t> panel, solid, output;
    Pictures() : panel(kW * kH), solid(kW * kH), output(kOutW * kOutH) {
        std::mt19937 rng(3);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Rounded corners of radius 12, a 2-pixel soft edge, opaque inside.
                const int dx = std::max({12 - x, x - (kW - 13), 0});
                const int dy = std::max({12 - y, y - (kH - 13), 0});
                const int d2 = dx * dx + dy * dy;
                const std::uint32_t a = d2 > 144 ? 0u : d2 > 100 ? 128u : 255u;
                panel[y * kW + x] = a << 24 | 0x00F0D8A0u;
                solid[y * kW + x] = 0xFF000000u | (rng() & 0x00FFFFFFu);
            }
        for (auto& p : output) p = rng() & 0x00FFFFFFu;
    }
};

Pictures& P() {
    static Pictures p;
    return p;
}

void Run(benchmark::State& state, const std::vector<std::uint32_t>& picture, UprightCopy copy,
         bool prepare) {
    Pictures& pictures = P();
    copy.source = picture.data();
    copy.sourceWidth = kW;
    copy.sourceHeight = kH;
    copy.sourcePitch = kW * 4;
    copy.x = 80;
    copy.y = 400;
    copy.destinationAlpha = false;
    std::vector<std::uint32_t> prepared;
    if (prepare) {
        copy.Prepare(prepared);
        copy.source = prepared.data();
        copy.prepared = true;
    }
    for (auto _ : state) {
        copy.Draw(pictures.output.data(), kOutW * 4, 0, 0, kOutW, kOutH);
        benchmark::ClobberMemory();
    }
    state.counters["px/s"] = benchmark::Counter(static_cast<double>(kW) * kH,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FadedPanelTinted(benchmark::State& state) {
    UprightCopy c;
    c.modA = 237;
    Run(state, P().panel, c, false);
}
void BM_FadedPanelPrepared(benchmark::State& state) {
    UprightCopy c;
    c.modA = 237;
    Run(state, P().panel, c, true);
}
void BM_PlainBlend(benchmark::State& state) {
    Run(state, P().panel, UprightCopy{}, false);
}
void BM_OpaqueCopy(benchmark::State& state) {
    UprightCopy c;
    c.blend = UprightCopy::Blend::None;
    Run(state, P().solid, c, false);
}
void BM_AddedTinted(benchmark::State& state) {
    UprightCopy c;
    c.blend = UprightCopy::Blend::Add;
    c.modR = 200;
    Run(state, P().panel, c, false);
}

BENCHMARK(BM_FadedPanelTinted);
BENCHMARK(BM_FadedPanelPrepared);
BENCHMARK(BM_PlainBlend);
BENCHMARK(BM_OpaqueCopy);
BENCHMARK(BM_AddedTinted);

}  // namespace
