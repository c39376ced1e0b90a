#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace qy {

struct SpriteInfo;

// Sprite textures rasterised from their SVG files at about the pixel size they are drawn at.
// Sizes are rounded up to steps of a quarter octave, so a scale animation reuses a handful
// of textures instead of rasterising every frame; the texture is then stretched the rest
// of the way with linear filtering. Textures not used for a while are dropped once the cache
// grows past its budget.
class SdlSpriteCache {
  public:
    explicit SdlSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // nullptr when the picture cannot be loaded (reported once).
    SDL_Texture* Get(const SpriteInfo& sprite, float widthPx, float heightPx);
    void BeginFrame() { ++frame_; }
    void Clear();
    std::size_t size() const { return textures_.size(); }
    long rasterised() const { return rasterised_; }

    static int Bucket(float px);

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<const SpriteInfo*, int, int>;
    void Trim();

    SDL_Renderer* renderer_;
    std::map<Key, Entry> textures_;
    std::unordered_map<const SpriteInfo*, std::string> svgText_;
    std::uint64_t frame_ = 0;
    long rasterised_ = 0;
};

}  // namespace qy
