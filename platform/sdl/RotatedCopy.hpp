#pragma once

#include <cstdint>

namespace qy {

// Draws a rotated picture straight into 32-bit pixels (A in the top byte, then R, G, B), the
// way SDL's software renderer draws a rotated copy, but only over the pixels inside a clip
// and without building a rotated copy of the picture first. Each output pixel depends only
// on its own place, so drawing a frame in parts gives the same pixels as drawing it whole.
struct RotatedCopy {
    enum class Blend : std::uint8_t { Over, Add };

    // The picture must be premultiplied (its colours already multiplied by its alpha).
    static void Premultiply(std::uint32_t* pixels, int width, int height, int pitch);

    const std::uint32_t* source = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int sourcePitch = 0;  // bytes
    // The picture has a clear texel beyond each of its edges, in the same rows and pitch
    // (source points at the first inner texel): sampling then reads without bounds checks.
    bool clearBorder = false;
    // Where the unrotated picture's centre lands, in output pixels (y down), and its turn in
    // degrees, clockwise on screen.
    float centerX = 0.0f;
    float centerY = 0.0f;
    float degrees = 0.0f;
    bool flipX = false;
    bool flipY = false;
    // Multiplies the picture's colour and alpha (255: unchanged).
    std::uint8_t modR = 255, modG = 255, modB = 255, modA = 255;
    Blend blend = Blend::Over;
    // The output keeps an alpha channel (otherwise its top byte is set to opaque).
    bool destinationAlpha = true;

    // Output pixels touched: x0 <= x < x1, y0 <= y < y1 of the rotated picture's box cut to
    // these limits. Returns the number of pixels written.
    long Draw(std::uint32_t* destination, int destinationPitch, int x0, int y0, int x1,
              int y1) const;
};

}  // namespace qy
