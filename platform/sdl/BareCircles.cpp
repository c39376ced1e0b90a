/*
 * Opens an SDL window with a software renderer and draws the same board of coloured circles into
 * it on each DrawFrame. The constructor works in stages and keeps SDL's message when one fails,
 * and the destructor takes down just the stages that were reached. DrawFrame uses the renderer
 * without a check, so callers ask ok() first.
 */
#include "platform/sdl/BareCircles.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace qy {
namespace {

constexpr int kSegments = 24;

struct Circle {
    float x, y, r;
    SDL_Color colour;
};

std::vector<Circle> HexBoard(int count) {
    std::vector<Circle> circles;
    // A fixed seed gives the same colours on each run, so frames stay comparable.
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
        // Wraps the last triangle back to the first rim point: s = 23 gives 24 % 24 + 1 = 1. Index
        // 0 is the centre, so the rim starts at 1.
        idx[s * 3 + 2] = (s + 1) % kSegments + 1;
    }
    SDL_RenderGeometry(renderer, nullptr, v, kSegments + 1, idx, kSegments * 3);
}

}  // namespace

struct BareCircles::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoUp = false;
    std::vector<Circle> circles;
};

void BareCircles::UseDummyVideoWithoutDisplay() {
    if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
}

BareCircles::BareCircles(int width, int height, int circles) : impl_(std::make_unique<Impl>()) {
    // Has to come before the video subsystem starts, because SDL picks its driver then.
    UseDummyVideoWithoutDisplay();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    impl_->videoUp = true;
    impl_->window = SDL_CreateWindow("circles", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     width, height, 0);
    if (impl_->window)
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) error_ = SDL_GetError();
    impl_->circles = HexBoard(circles);
}

BareCircles::~BareCircles() {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool BareCircles::ok() const {
    return impl_->renderer != nullptr;
}

void BareCircles::DrawFrame() {
    SDL_SetRenderDrawColor(impl_->renderer, 30, 40, 70, 255);
    SDL_RenderClear(impl_->renderer);
    for (const Circle& c : impl_->circles) DrawCircle(impl_->renderer, c);
    SDL_RenderPresent(impl_->renderer);
}

}  // namespace qy
