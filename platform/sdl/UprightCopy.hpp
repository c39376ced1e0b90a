#pragma once

#include <cstdint>
#include <vector>

namespace qy {

// Copies an upright, unscaled picture straight into 32-bit pixels (A in the top byte, then R,
// G, B), with a colour and alpha tint or without, giving exactly the pixels SDL's software
// renderer gives for the same copy: the same rounding of the tint, of the picture's alpha and
// of the blend. SDL takes a generic loop for a tinted or added copy, several divisions for
// every channel of every pixel, and a vector loop of one pixel at a time for a plain blend
// (with other rounding, which is followed here too); this one works on vector lanes, two
// pixels at a time, and copies rows whole where nothing is blended.
struct UprightCopy {
    enum class Blend : std::uint8_t { None, Over, Add };

    // The picture, not premultiplied (as textures are).
    const std::uint32_t* source = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int sourcePitch = 0;  // bytes
    // Where the picture's top-left pixel lands, in output pixels.
    int x = 0;
    int y = 0;
    // Multiplies the picture's colour and alpha (255: unchanged).
    std::uint8_t modR = 255, modG = 255, modB = 255, modA = 255;
    Blend blend = Blend::Over;
    // The output keeps an alpha channel; otherwise its top byte is unused and written as 0.
    bool destinationAlpha = true;

    // The source is what Prepare made of the picture with this same tint (blend Over only):
    // tinted and premultiplied already, so drawing it only blends.
    bool prepared = false;

    // Output pixels touched: x0 <= x < x1, y0 <= y < y1 of the picture's box cut to these
    // limits. Returns the number of pixels in that cut box.
    long Draw(std::uint32_t* destination, int destinationPitch, int x0, int y0, int x1,
              int y1) const;
    // The picture tinted and premultiplied as blending it over does (blend Over), for a
    // picture drawn again and again with the same tint: width * height pixels, rows packed.
    void Prepare(std::vector<std::uint32_t>& out) const;
};

}  // namespace qy
