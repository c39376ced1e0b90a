#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/ui/Text.hpp"

namespace qy {

// One thing to draw, in screen pixels with y up: a sprite, a plain colour quad or a text.
struct DrawCommand {
    enum class Kind : std::uint8_t { Sprite, Solid, Text };

    Kind kind = Kind::Sprite;
    bool flipX = false;
    bool flipY = false;
    bool clipped = false;
    // Added to what is below instead of blended over it: a flash that brightens a picture.
    bool additive = false;
    const SpriteInfo* sprite = nullptr;
    Vector2 center;
    Vector2 size;           // of the unrotated quad
    float rotation = 0.0f;  // degrees, counter-clockwise
    Color color;
    Rect clip;  // when clipped
    // The visible part of a filled image as a triangle fan in the quad's unit square;
    // empty for the whole quad.
    std::vector<Vector2> polygon;
    // Texts: the string lives in its Text component for the frame.
    const std::string* text = nullptr;
    float fontPixels = 0.0f;
    float outlinePixels = 0.0f;
    Color outlineColor;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
};

// A frame's drawing, back to front, cut into bands: runs of commands that tend to change
// together (the world sprites of one sorting order, one top-level part of a canvas). Each
// band carries a hash of its commands, so a renderer can tell which parts of the picture
// changed since the last frame and keep the rest in render targets.
class DrawList {
  public:
    struct Band {
        std::uint64_t key = 0;  // identity of the band across frames
        std::size_t first = 0;
        std::size_t count = 0;
        std::uint64_t hash = 0;
    };

    Color background = Color::black();
    int width = 0;
    int height = 0;
    std::vector<DrawCommand> commands;
    std::vector<Band> bands;
    // HashCommand of each command, filled by Finish: equal hashes, equal pictures.
    std::vector<std::uint64_t> hashes;

    void Clear();
    // Starts a new band unless the current one has this key.
    void BeginBand(std::uint64_t key);
    DrawCommand& Add();
    // Computes the band hashes and the frame signature.
    void Finish();
    // Changes whenever anything drawn would look different.
    std::uint64_t signature() const { return signature_; }

    static std::uint64_t HashCommand(const DrawCommand& c);

  private:
    std::uint64_t signature_ = 0;
};

}  // namespace qy
