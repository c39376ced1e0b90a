// The busiest frame of a level beside the floor of drawing a board at all.
//
// BM_BareSdlCircles is a plain SDL2 program's frame: clear a 540x960 window and draw 250
// filled circles (24-triangle fans, one SDL_RenderGeometry call each) with the software
// renderer, then present. BM_BusiestFrame is one frame of the game scene in the same kind of
// window while a shot's 40-bubble ripple bursts, 60 bubbles fall, score texts float and stars
// fly to the energy orb. Both run in the same process, one after the other, so the two figures
// come from the same machine state. Run under Xvfb (or any display); without one SDL's dummy
// video driver is used and the window is never shown.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSegments = 24;

struct Circle {
    float x, y, r;
    SDL_Color colour;
};

std::vector<Circle> HexBoard(int count) {
    std::vector<Circle> circles;
    std::mt19937 rng(7);
    const float r = 25.0f;
    for (int i = 0; i < count; ++i) {
        int row = i / 10, col = i % 10;
        float x = 30.0f + col * 2 * r * 0.95f + (row % 2) * r;
        float y = 40.0f + row * 2 * r * 0.85f;
        circles.push_back(
            {x, y, r,
             SDL_Color{static_cast<Uint8>(rng() % 256), static_cast<Uint8>(rng() % 256),
                       static_cast<Uint8>(rng() % 256), 255}});
    }
    return circles;
}

void DrawCircle(SDL_Renderer* renderer, const Circle& c) {
    SDL_Vertex v[kSegments + 1];
    int idx[kSegments * 3];
    v[0] = {{c.x, c.y}, c.colour, {0, 0}};
    for (int s = 0; s < kSegments; ++s) {
        float a = static_cast<float>(s) * 2.0f * static_cast<float>(M_PI) / kSegments;
        v[s + 1] = {{c.x + c.r * std::cos(a), c.y + c.r * std::sin(a)}, c.colour, {0, 0}};
        idx[s * 3] = 0;
        idx[s * 3 + 1] = s + 1;
        idx[s * 3 + 2] = (s + 1) % kSegments + 1;
    }
    SDL_RenderGeometry(renderer, nullptr, v, kSegments + 1, idx, kSegments * 3);
}

void BM_BareSdlCircles(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("circles", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    auto circles = HexBoard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 30, 40, 70, 255);
        SDL_RenderClear(renderer);
        for (const Circle& c : circles) DrawCircle(renderer, c);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK(BM_BareSdlCircles)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
