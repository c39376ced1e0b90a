#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DamageRegions.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/GameViewport.hpp"
#include "platform/sdl/RotatedCopy.hpp"
#include "platform/sdl/SdlSpriteCache.hpp"
#include "platform/sdl/SdlTextCache.hpp"
#include "platform/sdl/UprightCopy.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Color;
struct SDL_FRect;
struct SDL_Surface;

namespace qy {

// Draws DrawLists with an SDL_Renderer, doing as little as the frame allows:
// - a frame whose signature equals the last one drawn is not drawn (nor presented);
// (with caching off, every frame is drawn whole instead: the reference to compare with)
// - otherwise only the boxes where the draw list changed are redrawn (see DamageTracker),
//   each command that touches a box clipped to it, over the last frame's picture. The
//   software renderer keeps its picture in the window between frames, so it draws there;
//   an accelerated one loses its back buffer at each present, so it draws into a picture
//   of its own and copies that to the window.
// The result is the same, pixel for pixel, as drawing the whole frame. For that the
// software renderer draws every sprite from a texture of exactly its drawn size: SDL's
// software stretch samples differently when the stretched copy is clipped.
class SdlRenderer {
  public:
    struct Stats {
        long framesDrawn = 0;
        long framesSkipped = 0;
        long fullFrames = 0;
        long commandsDrawn = 0;
        long pixelsDrawn = 0;
        // The last drawn frame: commands drawn and pixels redrawn.
        long lastCommands = 0;
        long lastPixels = 0;
        int lastBoxes = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, std::string fontFile);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws to the window and presents, unless nothing changed. True when drawn.
    bool Render(const DrawList& list);
    // Draws everything into the given target texture (nullptr: the window), no caching.
    void RenderAll(const DrawList& list, SDL_Texture* target);
    // Forgets the last frame, so the next one is drawn in full (resize, expose).
    void Invalidate();
    // Off: every frame is drawn whole, even one that did not change (for comparisons).
    void SetCaching(bool on);
    // Draws into a picture of its own even where the window would keep its pixels (tests).
    void SetOwnPicture(bool on);
    // The first screen's large pictures (its background) show a quick stand-in until their
    // own rasterisation, on a thread of its own, is ready; the frame is then drawn again in
    // full. Off by default.
    void SetDeferLargeSprites(bool on) { sprites_.SetDeferLarge(on); }
    // Waits for the pictures SetDeferLargeSprites left on their threads (for tests).
    void WaitDeferredSprites() { sprites_.WaitDeferred(); }
    // Where in the window Render draws; the rest of the window is black. Unset (or empty),
    // the whole window.
    void SetViewport(const GameViewport& viewport);
    // A banner's strip below the game's rectangle (output pixels, from the window's top-left),
    // painted with the bars; height 0 for none.
    void SetBannerStrip(int y, int height, Color color);
    const Stats& stats() const { return stats_; }
    // The pixels a command can touch in a picture of the given height (texts measured).
    PixelBox Measure(const DrawCommand& c, int pictureHeight);

  private:
    struct TextPlace {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        Vector2 center;
        int width = 0, height = 0, outlineWidth = 0, outlineHeight = 0;
    };
    bool PlaceText(const DrawCommand& c, TextPlace& out);
    // covering: the command covers the area with opaque pixels, so it is copied unblended.
    void DrawCommandNow(const DrawCommand& c, int outputHeight, const PixelBox* area,
                        bool covering = false);
    void DrawAll(const DrawList& list, int outputHeight);
    // The software renderer in its window: a rotated sprite written straight into the
    // window's pixels, over the clip only. False when that cannot be done here.
    bool DrawRotatedInWindow(const DrawCommand& c, int outputHeight, SDL_Color color);
    // The same for an upright copy of a texture at its own size, with the pixels SDL's copy
    // gives. False when it is not such a copy, or cannot be drawn here.
    bool DrawUprightInWindow(SDL_Texture* texture, const SDL_FRect& box, SDL_Color color,
                             UprightCopy::Blend blend);
    // Draws a turned copy into the window's pixels over the limit, from what was kept of it
    // when it was drawn the same in an earlier frame (see Turned), or by sampling it.
    void DrawTurned(const RotatedCopy& copy, const void* sprite, SDL_Surface* out,
                    const PixelBox& limit);
    // The window's pixels when drawing can go straight into them (the software renderer in
    // its window, unscaled), with the clip in them and the game rectangle's corner; nullptr
    // otherwise. Flushes what the renderer was asked to draw before.
    SDL_Surface* WindowPixels(PixelBox& limit, int& viewportX, int& viewportY);
    void DrawBox(const DrawList& list, const PixelBox& box, int outputHeight);
    // Whether a command is an upright picture whose fully opaque part covers the whole box.
    bool Covers(const DrawCommand& c, int outputHeight, const PixelBox& box);
    void Clear(const Color& c);
    // Points drawing at the game's rectangle of the window, blacking out the bars around it
    // when asked; gives the rectangle's size.
    void SelectWindow(bool paintBars, int& w, int& h);
    // The size of the game's rectangle in the window.
    void GameSize(int& w, int& h) const;
    bool EnsurePicture(int w, int h);
    // false when nothing of the command can show (its clip misses the area).
    bool SetClip(const DrawCommand& c, int outputHeight, const PixelBox* area);
    void ApplyClip(const std::optional<PixelBox>& clip);
    // Software drawing in the window: hands only the redrawn boxes to the window system
    // instead of the whole picture. False when that cannot be done (present in full then).
    bool PresentBoxes(const std::vector<PixelBox>& boxes);

    // A turned sprite drawn in the window. One drawn the same (the same picture, place, turn
    // and tint) in a later frame is kept as it blends, around where it was redrawn, so that
    // redrawing it again only blends: a picture turning in steps (the free-coins shine, 15
    // steps a second) is redrawn under what moves over it for several frames in a row. The
    // pixels are the same either way. One not drawn in the frame before is let go.
    struct Turned {
        RotatedCopy copy;
        const void* sprite = nullptr;
        TurnedPicture kept;
        long firstFrame = 0;
        long lastFrame = 0;
    };
    static constexpr std::size_t kTurnedKept = 4;
    // Kept around the redrawn part, on every side, in pixels; and at most this much of one.
    static constexpr int kTurnedMargin = 32;
    static constexpr long kTurnedMaxPixels = 128 * 1024;
    std::vector<Turned> turned_;
    // A texture drawn with the same tint (blend Over) in a later frame is kept tinted and
    // premultiplied, so that drawing it again only blends: a panel faded to a fixed alpha, a
    // text's coloured outline, tinted dots, redrawn under the guiding hand every frame. The
    // pixels are the same either way. One not drawn in the frame before is let go. Textures
    // are told apart by a serial kept in their user data, so a new texture that takes a
    // dropped one's address is not taken for it.
    struct Tinted {
        SDL_Texture* texture = nullptr;
        std::uintptr_t serial = 0;
        std::uint32_t tint = 0;
        std::vector<std::uint32_t> pixels;
        long firstFrame = 0;
        long lastFrame = 0;
    };
    // Copies remembered, and the pixels kept for all of them together.
    static constexpr std::size_t kTintedSeen = 32;
    static constexpr long kTintedBudget = 160 * 1024;
    std::vector<Tinted> tinted_;
    std::uintptr_t textureSerial_ = 0;
    // The prepared pixels for this copy of the texture, or nullptr (see Tinted).
    const std::vector<std::uint32_t>* TintedPixels(SDL_Texture* texture, const UprightCopy& copy);

    SDL_Renderer* renderer_;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    bool caching_ = true;
    bool software_ = false;
    bool ownPicture_ = false;
    std::uint64_t lastSignature_ = 0;
    bool hasLast_ = false;
    DamageTracker damage_;
    SDL_Texture* picture_ = nullptr;
    int pictureW_ = 0;
    int pictureH_ = 0;
    std::optional<PixelBox> clip_;
    std::vector<SDL_Rect> rects_;
    GameViewport viewport_;
    int stripY_ = 0;
    int stripHeight_ = 0;
    Color stripColor_ = Color::black();
    Stats stats_;
};

}  // namespace qy
