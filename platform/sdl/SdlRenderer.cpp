#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qy {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where the text's box sits inside its rect, as an offset of centres (y up).
Vector2 AlignOffset(TextAnchor a, Vector2 rect, Vector2 text) {
    int col = static_cast<int>(a) % 3;  // left, centre, right
    int row = static_cast<int>(a) / 3;  // upper, middle, lower
    float dx = col == 0 ? (text.x - rect.x) * 0.5f : col == 2 ? (rect.x - text.x) * 0.5f : 0.0f;
    float dy = row == 0 ? (rect.y - text.y) * 0.5f : row == 2 ? (text.y - rect.y) * 0.5f : 0.0f;
    return {dx, dy};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, std::move(fontFile)) {}

SdlRenderer::~SdlRenderer() {
    if (prefix_) SDL_DestroyTexture(prefix_);
}

void SdlRenderer::Invalidate() {
    hasLast_ = false;
    prefixBands_ = 0;
    prefixHash_ = 0;
}

void SdlRenderer::SetViewport(const GameViewport& viewport) {
    viewport_ = viewport;
    Invalidate();
}

void SdlRenderer::Clear(const Color& c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    // Fills the viewport only (SDL_RenderClear would paint the bars around the game too).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::BeginWindowFrame(int& w, int& h) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (viewport_.width <= 0 || viewport_.height <= 0 || viewport_.coversWindow(ow, oh)) {
        // SDL puts the viewport back to the whole window when the window is resized.
        SDL_RenderSetViewport(renderer_, nullptr);
        w = ow;
        h = oh;
        return;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect r{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, &r);
    w = viewport_.width;
    h = viewport_.height;
}

void SdlRenderer::SetClip(const DrawCommand& c, int outputHeight) {
    if (c.clipped) {
        SDL_Rect r{static_cast<int>(std::floor(c.clip.x)),
                   static_cast<int>(std::floor(outputHeight - c.clip.yMax())),
                   static_cast<int>(std::ceil(c.clip.width)),
                   static_cast<int>(std::ceil(c.clip.height))};
        SDL_RenderSetClipRect(renderer_, &r);
        clipOn_ = true;
    } else if (clipOn_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    }
}

void SdlRenderer::DrawCommandNow(const DrawCommand& c, int H) {
    SetClip(c, H);
    SDL_Color col = ToSdl(c.color);
    if (c.kind == DrawCommand::Kind::Text) {
        int px = static_cast<int>(std::lround(c.fontPixels));
        int outline = static_cast<int>(std::lround(c.outlinePixels));
        int wrap = c.wrap ? std::max(1, static_cast<int>(c.size.x)) : 0;
        // Every line of a wrapped text follows the text's alignment, not only the block.
        const int column = static_cast<int>(c.alignment) % 3;
        const auto align = column == 1   ? SdlTextCache::Align::Center
                           : column == 2 ? SdlTextCache::Align::Right
                                         : SdlTextCache::Align::Left;
        const SdlTextCache::Texts* t = texts_.Get(*c.text, px, outline, wrap, align);
        if (!t || !t->fill) return;
        // The outline texture is the fill's grown on every side, so it is centred on the
        // fill; aligning it to the rect by itself would shift it off the letters.
        const Vector2 fillBox{static_cast<float>(t->width), static_cast<float>(t->height)};
        const Vector2 center =
            c.center + Rotate(AlignOffset(c.alignment, c.size, fillBox), c.rotation);
        auto draw = [&](SDL_Texture* tex, int w, int h, SDL_Color tint) {
            Vector2 box{static_cast<float>(w), static_cast<float>(h)};
            SDL_FRect dst{center.x - w * 0.5f, H - center.y - h * 0.5f, box.x, box.y};
            SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(tex, tint.a);
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -c.rotation, nullptr, SDL_FLIP_NONE);
        };
        if (t->outline) draw(t->outline, t->outlineWidth, t->outlineHeight, ToSdl(c.outlineColor));
        draw(t->fill, t->width, t->height, col);
        ++stats_.commandsDrawn;
        return;
    }
    SDL_Texture* tex = nullptr;
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
        tex = sprites_.Get(*c.sprite, c.size.x, c.size.y);
        if (!tex) return;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // Textures are shared by every command of their picture: set the mode each time.
        SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    ++stats_.commandsDrawn;
    if (!c.polygon.empty() || (!tex && c.rotation != 0.0f)) {
        // Filled images and rotated plain quads: a triangle fan over the visible part.
        static const std::vector<Vector2> kQuad{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const auto& poly = c.polygon.empty() ? kQuad : c.polygon;
        std::vector<SDL_Vertex> v;
        v.reserve(poly.size());
        for (Vector2 p : poly) {
            Vector2 local{(p.x - 0.5f) * c.size.x, (p.y - 0.5f) * c.size.y};
            if (c.flipX) local.x = -local.x;
            if (c.flipY) local.y = -local.y;
            Vector2 s = c.center + Rotate(local, c.rotation);
            v.push_back(
                {{s.x, H - s.y}, tex ? SDL_Color{255, 255, 255, 255} : col, {p.x, 1.0f - p.y}});
        }
        std::vector<int> idx;
        for (std::size_t i = 1; i + 1 < v.size(); ++i) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(i));
            idx.push_back(static_cast<int>(i + 1));
        }
        if (!tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        return;
    }
    SDL_FRect dst{c.center.x - c.size.x * 0.5f, H - c.center.y - c.size.y * 0.5f, c.size.x,
                  c.size.y};
    if (!tex) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (c.rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -c.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderer::DrawRange(const DrawList& list, std::size_t firstBand, std::size_t endBand,
                            int H) {
    for (std::size_t b = firstBand; b < endBand; ++b) {
        const auto& band = list.bands[b];
        for (std::size_t i = band.first; i < band.first + band.count; ++i)
            DrawCommandNow(list.commands[i], H);
    }
    if (clipOn_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    }
}

bool SdlRenderer::EnsurePrefixTarget(int w, int h) {
    if (prefix_ && prefixW_ == w && prefixH_ == h) return true;
    if (prefix_) SDL_DestroyTexture(prefix_);
    prefix_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    prefixW_ = w;
    prefixH_ = h;
    prefixBands_ = 0;
    prefixHash_ = 0;
    if (prefix_) SDL_SetTextureBlendMode(prefix_, SDL_BLENDMODE_NONE);
    return prefix_ != nullptr;
}

void SdlRenderer::RenderAll(const DrawList& list, SDL_Texture* target) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    int w = 0, h = 0;
    if (target) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    } else {
        BeginWindowFrame(w, h);
    }
    sprites_.BeginFrame();
    Clear(list.background);
    DrawRange(list, 0, list.bands.size(), h);
    SDL_SetRenderTarget(renderer_, previous);
}

bool SdlRenderer::Render(const DrawList& list) {
    ++frame_;
    if (hasLast_ && list.signature() == lastSignature_) {
        ++stats_.framesSkipped;
        return false;
    }
    sprites_.BeginFrame();
    texts_.BeginFrame();
    int w = 0, h = 0;
    BeginWindowFrame(w, h);

    // How many bottom bands have kept their look long enough to be worth a cache.
    std::size_t stable = 0;
    bool stillPrefix = true;
    for (const auto& band : list.bands) {
        BandState& s = bands_[band.key];
        if (s.seenFrame + 1 == frame_ && s.hash == band.hash) {
            ++s.stableFrames;
        } else {
            s.stableFrames = 0;
        }
        s.hash = band.hash;
        s.seenFrame = frame_;
        if (stillPrefix && caching_ && s.stableFrames >= kStableFrames) {
            ++stable;
        } else {
            stillPrefix = false;
        }
    }
    if (bands_.size() > list.bands.size() * 4 + 64) {
        for (auto it = bands_.begin(); it != bands_.end();)
            it = it->second.seenFrame != frame_ ? bands_.erase(it) : std::next(it);
    }

    if (stable > 0 && EnsurePrefixTarget(w, h)) {
        std::uint64_t hash = list.bands[stable - 1].hash * 31u + stable;
        for (std::size_t i = 0; i < stable; ++i)
            hash = hash * 1099511628211ull ^ list.bands[i].hash;
        hash ^= static_cast<std::uint64_t>(list.background.r * 1000 + list.background.g * 100 +
                                           list.background.b * 10);
        if (hash != prefixHash_ || prefixBands_ != stable) {
            SDL_SetRenderTarget(renderer_, prefix_);
            Clear(list.background);
            DrawRange(list, 0, stable, h);
            SDL_SetRenderTarget(renderer_, nullptr);
            BeginWindowFrame(w, h);
            prefixHash_ = hash;
            prefixBands_ = stable;
            ++stats_.cacheRebuilds;
        } else {
            for (std::size_t i = 0; i < stable; ++i)
                stats_.commandsFromCache += static_cast<long>(list.bands[i].count);
        }
        SDL_RenderCopy(renderer_, prefix_, nullptr, nullptr);
    } else {
        Clear(list.background);
    }
    DrawRange(list, stable, list.bands.size(), h);
    SDL_RenderPresent(renderer_);
    lastSignature_ = list.signature();
    hasLast_ = true;
    ++stats_.framesDrawn;
    return true;
}

}  // namespace qy
