/*
 * Turns a string plus its size, outline, wrap width and alignment into textures, and hands the
 * same ones back while that combination stays in use. Get looks the key up and, on a miss, opens
 * the font through Font, sets its alignment and outline, and has Render make the fill and then the
 * outline. Each hit or miss stamps the entry with the frame counter that BeginFrame advances.
 * WholeFrameDrawn compares those stamps to decide what goes, so it has to come after the frame's
 * Get calls.
 */
#include "platform/sdl/SdlTextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "platform/debug/Debug.hpp"
#include "platform/sdl/ReadableTexture.hpp"

namespace qy {
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

// Must run while the renderer and SDL_ttf are still up: SDL frees a renderer's textures along with
// it, and these pointers would then dangle.
SdlTextCache::~SdlTextCache() {
    for (auto& [k, e] : entries_) {
        if (e.texts.fill) SDL_DestroyTexture(e.texts.fill);
        if (e.texts.outline) SDL_DestroyTexture(e.texts.outline);
    }
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::Font(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixels);
    if (!font) Debug::LogError("font " + fontFile_ + ": " + TTF_GetError());
    // A failed open is stored as null too, so a size that cannot be opened is tried and logged
    // once.
    fonts_[pixels] = font;
    return font;
}

SDL_Texture* SdlTextCache::Render(TTF_Font* font, const std::string& text, int wrapWidth, int& w,
                                  int& h) {
    SDL_Color white{255, 255, 255, 255};
    // The single-line renderer draws a line break as a glyph; the wrapped one with width 0
    // breaks only there.
    const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
    SDL_Surface* s = multiLine ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                static_cast<Uint32>(wrapWidth))
                               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!s) return nullptr;
    SDL_Texture* t = MakeTexture(renderer_, s, readable_);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void SdlTextCache::SetAlign(TTF_Font* font, Align align) {
    TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
}

const SdlTextCache::Texts* SdlTextCache::Get(const std::string& text, int pixels, int outlinePixels,
                                             int wrapWidth, Align align) {
    if (fontFile_.empty() || text.empty() || pixels <= 0) return nullptr;
    // Clamped before the key is built, so requests for 500 and 400 pixels share one entry and one
    // font.
    pixels = std::min(pixels, 400);
    Key key{text, pixels, outlinePixels, wrapWidth, align};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texts;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* font = Font(pixels)) {
        // Fonts are shared by every text of that size: set the alignment for each render.
        SetAlign(font, align);
        TTF_SetFontOutline(font, 0);
        e.texts.fill = Render(font, text, wrapWidth, e.texts.width, e.texts.height);
        if (outlinePixels > 0) {
            TTF_SetFontOutline(font, outlinePixels);
            // The outline adds its width on both sides, so the wrap width grows to match: 200 with
            // an outline of 3 becomes 206. Zero stays zero, as 6 would start wrapping by width.
            e.texts.outline = Render(font, text, wrapWidth > 0 ? wrapWidth + 2 * outlinePixels : 0,
                                     e.texts.outlineWidth, e.texts.outlineHeight);
            TTF_SetFontOutline(font, 0);
        }
    }
    // Stored even when rendering failed, so callers can get Texts with null textures, and the
    // failure is not retried while the entry lives.
    auto [slot, inserted] = entries_.emplace(std::move(key), e);
    return &slot->second.texts;
}

// Frees the textures before erasing, which ends the life of pointers Get returned for those
// entries.
void SdlTextCache::DropWhere(const std::function<bool(const Entry&)>& gone) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (gone(it->second)) {
            if (it->second.texts.fill) SDL_DestroyTexture(it->second.texts.fill);
            if (it->second.texts.outline) SDL_DestroyTexture(it->second.texts.outline);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextCache::BeginFrame() {
    ++frame_;
    if (frame_ % 120 != 0) return;
    DropWhere([this](const Entry& e) {
        return e.lastUsed < lastWhole_ && frame_ - e.lastUsed > kKeepFrames;
    });
}

void SdlTextCache::WholeFrameDrawn() {
    lastWhole_ = frame_;
    // At frame 10, a text last used in frame 9 goes (9 + 1 <= 10) and one used in frame 10 stays.
    DropWhere([this](const Entry& e) { return e.lastUsed + kPassingFrames <= frame_; });
}

}  // namespace qy
