#include "platform/sdl/SdlSpriteCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/debug/Debug.hpp"
#include "platform/render/Sprites.hpp"

namespace qy {
namespace {
constexpr std::size_t kBudget = 600;
constexpr int kMaxSide = 2048;
}  // namespace

SdlSpriteCache::~SdlSpriteCache() {
    Clear();
}

void SdlSpriteCache::Clear() {
    for (auto& [k, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
}

int SdlSpriteCache::Bucket(float px) {
    if (px <= 8.0f) return 8;
    // Quarter-octave steps: at most 19% larger than needed.
    float steps = std::ceil(std::log2(px) * 4.0f - 1e-3f);
    int side = static_cast<int>(std::ceil(std::exp2(steps / 4.0f)));
    return std::min(side, kMaxSide);
}

SDL_Texture* SdlSpriteCache::Get(const SpriteInfo& sprite, float widthPx, float heightPx) {
    Key key{&sprite, Bucket(widthPx), Bucket(heightPx)};
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    auto text = svgText_.find(&sprite);
    if (text == svgText_.end()) {
        std::ifstream in(sprite.file, std::ios::binary);
        std::ostringstream s;
        if (in) s << in.rdbuf();
        if (!in)
            Debug::LogError("sprite \"" + sprite.key + "\": cannot read " + sprite.file.string());
        text = svgText_.emplace(&sprite, s.str()).first;
    }
    SDL_Texture* texture = nullptr;
    if (!text->second.empty()) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, std::get<1>(key), std::get<2>(key));
        SDL_RWclose(rw);
        if (surface) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture) {
            Debug::LogError("sprite \"" + sprite.key + "\": cannot rasterise: " + IMG_GetError());
            text->second.clear();  // do not try every frame
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            ++rasterised_;
        }
    }
    textures_[key] = {texture, frame_};
    if (textures_.size() > kBudget) Trim();
    return texture;
}

void SdlSpriteCache::Trim() {
    // Drop the least recently used quarter, never what this frame uses.
    std::vector<std::pair<std::uint64_t, Key>> byAge;
    for (auto& [k, e] : textures_)
        if (e.lastUsed < frame_) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end());
    std::size_t drop = std::min(byAge.size(), textures_.size() / 4);
    for (std::size_t i = 0; i < drop; ++i) {
        auto it = textures_.find(byAge[i].second);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
}

}  // namespace qy
