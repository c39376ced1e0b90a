#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/DrawList.hpp"
#include "platform/render/GameViewport.hpp"
#include "platform/sdl/SdlSpriteCache.hpp"
#include "platform/sdl/SdlTextCache.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace qy {

// Draws DrawLists with an SDL_Renderer, doing as little as the frame allows:
// - a frame whose signature equals the last one drawn is not drawn (nor presented);
// - the longest run of bottom bands that stayed the same for kStableFrames frames (with the
//   background) is kept in a render target and copied in one go, and only the bands above
//   it are drawn command by command. Only a bottom run is cached: it is opaque, so copying
//   it needs no blending and gives exactly what drawing it would.
class SdlRenderer {
  public:
    static constexpr int kStableFrames = 2;

    struct Stats {
        long framesDrawn = 0;
        long framesSkipped = 0;
        long cacheRebuilds = 0;
        long commandsDrawn = 0;
        long commandsFromCache = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, std::string fontFile);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws to the current output and presents, unless nothing changed. True when drawn.
    bool Render(const DrawList& list);
    // Draws everything into the given target texture (nullptr: the window), no caching.
    void RenderAll(const DrawList& list, SDL_Texture* target);
    // Forgets the last frame, so the next one is drawn in full (resize, expose).
    void Invalidate();
    void SetCaching(bool on) { caching_ = on; }
    // Where in the window Render draws; the rest of the window is black. Unset (or empty),
    // the whole window.
    void SetViewport(const GameViewport& viewport);
    const Stats& stats() const { return stats_; }

  private:
    void DrawCommandNow(const DrawCommand& c, int outputHeight);
    void DrawRange(const DrawList& list, std::size_t firstBand, std::size_t endBand,
                   int outputHeight);
    void Clear(const Color& c);
    // Blacks out the window around the game and points drawing at the game's rectangle;
    // gives the rectangle's size.
    void BeginWindowFrame(int& w, int& h);
    bool EnsurePrefixTarget(int w, int h);
    void SetClip(const DrawCommand& c, int outputHeight);

    SDL_Renderer* renderer_;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    bool caching_ = true;
    std::uint64_t lastSignature_ = 0;
    bool hasLast_ = false;
    struct BandState {
        std::uint64_t hash = 0;
        int stableFrames = 0;
        std::uint64_t seenFrame = 0;
    };
    std::unordered_map<std::uint64_t, BandState> bands_;
    std::uint64_t frame_ = 0;
    SDL_Texture* prefix_ = nullptr;
    int prefixW_ = 0;
    int prefixH_ = 0;
    std::uint64_t prefixHash_ = 0;
    std::size_t prefixBands_ = 0;
    bool clipOn_ = false;
    GameViewport viewport_;
    Stats stats_;
};

}  // namespace qy
