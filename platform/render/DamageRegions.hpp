#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/render/DrawList.hpp"

namespace qy {

// A box of whole pixels, y down from the top-left of the picture, right and bottom edges
// excluded.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelBox& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox Union(const PixelBox& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox Intersect(const PixelBox& o) const {
        PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelBox{} : r;
    }
    bool operator==(const PixelBox&) const = default;
};

// The pixels a sprite, plain quad or filled image can touch in a picture of the given
// height: the box around the (rotated) quad grown by kCommandMargin for filtering and
// rounding, cut to the command's clip. Texts are measured by whoever rasterises them.
PixelBox QuadBox(const DrawCommand& c, int pictureHeight);
// The box around a quad of the given size centred at a point (y up), rotated by degrees.
PixelBox RotatedBox(Vector2 center, Vector2 size, float rotation, int pictureHeight);
// The clip of a command in whole pixels, rounded as the renderer rounds it.
PixelBox ClipBox(const Rect& clip, int pictureHeight);
inline constexpr int kCommandMargin = 2;

// Finds what changed between one frame's draw list and the last one's, as a few disjoint
// boxes to redraw. Commands are matched by their hashes in order (the longest run common to
// both lists keeps its place); every command without a partner, in the old list or the new
// one, damages its box. Redrawing the boxes over the last picture, each command that touches
// a box clipped to it, then gives the same pixels as drawing the whole frame: outside the
// boxes every pixel is covered by the same commands in the same order as before.
class DamageTracker {
  public:
    // When the boxes would cover more than this share of the picture, one full redraw is
    // cheaper than clipping every command to many boxes.
    static constexpr float kFullShare = 0.6f;
    static constexpr int kMaxBoxes = 12;
    // Raw boxes closer than this (in added area) are merged: each box costs a pass over the
    // draw list and a clip change per command drawn in it.
    static constexpr long kMergeSlack = 48 * 48;
    // Making overlapping boxes disjoint may cut them into up to this many times kMaxBoxes
    // pieces; beyond that the overlapping ones are joined instead.
    static constexpr int kCutLimit = 4;
    // Beyond this many raw boxes, overlapping ones are joined whatever the union wastes.
    static constexpr int kManyBoxes = 128;

    struct Result {
        bool full = true;
        std::vector<PixelBox> boxes;  // disjoint; the whole picture when full
        long area = 0;                // pixels to redraw
    };
    using Measure = std::function<PixelBox(const DrawCommand&)>;

    // measure gives the box of a command that was not in the last frame.
    const Result& Update(const DrawList& list, const Measure& measure);
    // The next frame is drawn in full (the picture below was lost).
    void Invalidate() { valid_ = false; }
    // The box of command i of the list last given to Update.
    const PixelBox& box(std::size_t i) const { return last_[i].box; }

    // Turns boxes into disjoint ones covering the same pixels: boxes whose union wastes at most
    // slack pixels are joined, then the pairs that waste least until at most maxBoxes are
    // left, and boxes that still overlap are cut apart (up to kCutLimit * maxBoxes pieces).
    static std::vector<PixelBox> Merge(std::vector<PixelBox> boxes, int maxBoxes, long slack);

  private:
    struct Record {
        std::uint64_t hash;
        PixelBox box;
    };
    void Damage(const PixelBox& box);

    std::vector<Record> last_;
    std::vector<Record> next_;
    std::vector<PixelBox> raw_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash_;
    std::vector<int> partner_;
    Result result_;
    int width_ = 0;
    int height_ = 0;
    Color background_;
    bool valid_ = false;
};

}  // namespace qy
