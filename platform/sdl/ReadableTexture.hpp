#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qy {

// A texture of a surface's picture (ARGB8888 surfaces). Readable, it is a streaming ARGB8888
// texture: the software renderer keeps such a texture's pixels in memory where
// ReadableTexture::Lock finds them, without a copy, so that a copy of it can be drawn from them
// straight into the window. Otherwise it is whatever SDL makes of the surface.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool readable);

// The pixels of a readable texture while this lives (the software renderer's only).
class ReadableTexture {
  public:
    explicit ReadableTexture(SDL_Texture* texture);
    ~ReadableTexture();
    ReadableTexture(const ReadableTexture&) = delete;
    ReadableTexture& operator=(const ReadableTexture&) = delete;

    // nullptr when the texture is not a readable one.
    const std::uint32_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }

  private:
    SDL_Texture* texture_ = nullptr;
    const std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
};

}  // namespace qy
