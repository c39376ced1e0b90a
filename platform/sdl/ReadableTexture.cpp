/*
 * Creates textures whose pixels can be read in place, and keeps such a texture locked for as long
 * as a ReadableTexture lives. MakeTexture falls back to SDL's own conversion when the streaming
 * route is not possible, so a caller that asked for a readable texture must still check pixels().
 */
#include "platform/sdl/ReadableTexture.hpp"

#include <SDL.h>

namespace qy {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool readable) {
    if (!surface) return nullptr;
    if (!readable || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!texture) return SDL_CreateTextureFromSurface(renderer, surface);
    if (SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    return texture;
}

ReadableTexture::ReadableTexture(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0;
    // The query fills width and height before the format is judged, so a refused texture can have
    // a size but null pixels().
    if (!texture || SDL_QueryTexture(texture, &format, &access, &width_, &height_) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return;
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch_) != 0 || !pixels) return;
    // Set only once the lock has given pixels; the destructor takes it as the sign to unlock.
    texture_ = texture;
    pixels_ = static_cast<const std::uint32_t*>(pixels);
}

ReadableTexture::~ReadableTexture() {
    if (texture_) SDL_UnlockTexture(texture_);
}

}  // namespace qy
