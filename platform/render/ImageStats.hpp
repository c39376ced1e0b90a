#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qy {

// A summary of a picture file, for tests and tools that check rendered frames: its size and
// how much its pixels differ. Decoding needs the desktop backend (qy_sdl).
struct ImageStats {
    bool ok = false;
    int width = 0;
    int height = 0;
    int distinctColors = 0;  // counted up to 4096
    double meanLuma = 0.0;   // 0..255
    double lumaStdDev = 0.0;
    // Brightness of every pixel (0..255), row by row from the top: for checks of where
    // things were drawn.
    std::vector<std::uint8_t> luma;

    std::uint8_t LumaAt(int x, int y) const {
        return luma[static_cast<std::size_t>(y) * width + x];
    }

    static ImageStats LoadPng(const std::string& path);
};

}  // namespace qy
