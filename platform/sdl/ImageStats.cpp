/*
 * Loads a PNG and gathers its brightness map, mean, spread and colour count in one pass over the
 * pixels. When loading or converting fails, the result comes back with ok not set by this code.
 */
#include "platform/render/ImageStats.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace qy {

ImageStats ImageStats::LoadPng(const std::string& path) {
    ImageStats s;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return s;
    // In this format red is the low byte of the 32-bit value, which the shifts below rely on
    // whatever the file held.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return s;
    s.ok = true;
    s.width = rgba->w;
    s.height = rgba->h;
    s.luma.reserve(static_cast<std::size_t>(s.width) * s.height);
    std::unordered_set<Uint32> colours;
    double sum = 0.0, sq = 0.0;
    const auto* base = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them.
        const auto* row = reinterpret_cast<const Uint32*>(base + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            Uint32 p = row[x];
            // Counting stops at 4096, so that result means "4096 or more". Alpha is part of the
            // value compared.
            if (colours.size() < 4096) colours.insert(p);
            double r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
            double l = 0.299 * r + 0.587 * g + 0.114 * b;
            s.luma.push_back(static_cast<std::uint8_t>(std::lround(std::min(l, 255.0))));
            sum += l;
            sq += l * l;
        }
    }
    double n = static_cast<double>(s.width) * s.height;
    s.distinctColors = static_cast<int>(colours.size());
    s.meanLuma = n > 0 ? sum / n : 0.0;
    // Mean of the squares less the square of the mean: lumas 100 and 200 give 25000 - 22500 =
    // 2500, so 50. Rounding can push a flat picture just below zero, hence the clamp before the
    // root.
    s.lumaStdDev = n > 0 ? std::sqrt(std::max(0.0, sq / n - s.meanLuma * s.meanLuma)) : 0.0;
    SDL_FreeSurface(rgba);
    return s;
}

}  // namespace qy
