#pragma once

#include <cstdint>
#include <vector>

namespace qy {

struct TurnedPicture;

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

    // The output pixel destination points at (Draw writes pixel x, y at x - originX,
    // y - originY).
    int originX = 0;
    int originY = 0;

    // Output pixels touched: x0 <= x < x1, y0 <= y < y1 of the rotated picture's box cut to
    // these limits. Returns the number of pixels written.
    long Draw(std::uint32_t* destination, int destinationPitch, int x0, int y0, int x1,
              int y1) const;
    // What Draw would blend over each pixel of x0..x1, y0..y1 (cut to the picture's box),
    // kept to be drawn again as long as nothing of the copy changes: a picture turning in
    // steps stays the same for several frames, and blending it again costs a fraction of
    // sampling it again.
    void Prepare(TurnedPicture& out, int x0, int y0, int x1, int y1) const;

  private:
    struct PlaceBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool valid = false;
        float c = 1.0f, s = 0.0f;  // cosine and sine of the turn
    };
    // The output pixels the turned picture can touch.
    PlaceBox Place() const;
};

// A turned picture as RotatedCopy::Prepare left it: tinted, premultiplied and clear where
// the copy writes nothing, over a box of the output.
struct TurnedPicture {
    std::vector<std::uint32_t> pixels;
    int x0 = 0, y0 = 0, width = 0, height = 0;

    // The pixels the copy it was prepared from gives with this blend, over x0 <= x < x1,
    // y0 <= y < y1 of its box. Returns the number of pixels written.
    long Draw(RotatedCopy::Blend blend, bool destinationAlpha, std::uint32_t* destination,
              int destinationPitch, int x0, int y0, int x1, int y1) const;
};

}  // namespace qy
