/*
 * Exercises the tracker that compares one frame's draw list with the previous one and reports
 * which pixel boxes need redrawing. Small quad lists become DrawLists, go through a DamageTracker
 * twice, and the second result is checked for coverage of old and new places, for total area and
 * for boxes that don't overlap. The tracker carries state from frame to frame, so a test primes it
 * with a first list before changing anything. Two further tests take the parts alone: Merge on
 * hand-made boxes and QuadBox on single commands.
 */
#include "platform/render/DamageRegions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qy::test {
namespace {

constexpr int kW = 540, kH = 960;

// Plain quads on a 540x960 picture; the tracker needs nothing else to find what changed.
struct Quad {
    // The centre, with y counted upwards: on a picture 960 high, y = 800 lies 160 px below the
    // top. The rotation is in degrees.
    float x, y, size;
    Color color = Color{1, 0, 0, 1};
    float rotation = 0.0f;
};

// Commands are added in vector order, so a quad's index is also its place in the drawing order.
// Finish follows the last Add, before a tracker receives the list.
DrawList ListOf(const std::vector<Quad>& quads, Color background = Color::black(), int w = kW,
                int h = kH) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.background = background;
    for (const Quad& q : quads) {
        DrawCommand& d = list.Add();
        d.kind = DrawCommand::Kind::Solid;
        d.center = {q.x, q.y};
        d.size = {q.size, q.size};
        d.color = q.color;
        d.rotation = q.rotation;
    }
    list.Finish();
    return list;
}

// Boxes are measured with the list's own height, not kH, so a list of another size still flips y
// correctly. Callers pass temporary lists that are gone before they read the result.
const DamageTracker::Result& Update(DamageTracker& t, const DrawList& list) {
    return t.Update(list, [&](const DrawCommand& c) { return QuadBox(c, list.height); });
}

// The pixels of a quad (y up centre) in the y-down picture.
PixelBox PixelsOf(const Quad& q) {
    // Flips y, so the quad {100, 800, 40} becomes x 80 to 120 and y 140 to 180. The casts
    // truncate, which is exact for the places listed below because their edges are whole numbers.
    // Rotation is ignored.
    return {static_cast<int>(q.x - q.size / 2), static_cast<int>(kH - q.y - q.size / 2),
            static_cast<int>(q.x + q.size / 2), static_cast<int>(kH - q.y + q.size / 2)};
}

bool Covered(const std::vector<PixelBox>& boxes, const PixelBox& area) {
    // Adds up the part of the area inside each box: two boxes holding half each of a 40 x 40 area
    // give 800 + 800 = 1600. Overlapping boxes would count pixels twice and could hide a gap.
    long inside = 0;
    for (const PixelBox& b : boxes) inside += b.Intersect(area).area();
    return inside == area.area();  // the boxes are disjoint
}

// Five apart and, last, a red and a blue quad that overlap.
const std::vector<Quad> kBoard = {{100, 800, 40},
                                  {300, 800, 40},
                                  {100, 200, 40},
                                  {300, 200, 40},
                                  {450, 500, 60},
                                  {200, 500, 40},
                                  {215, 505, 40, Color{0, 0, 1, 1}}};

TEST(DamageTrackerTest, FindsWhatChangedAndOnlyThat) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Quad>&)> change;
        std::vector<Quad> mustRedraw;  // old and new places of what changed
        long maxArea;
    };
    // The area limits leave room for a small margin but not for wasteful joins. The moved quad
    // spans 50 x 40 = 2000 pixels against a limit of 4000, while one box around the two far quads
    // would take over 150,000 against 8000. Erasing a quad shifts the index of the five after it,
    // and the limit of 3000 fails if those count as changed.
    const Case cases[] = {
        {"a quad moves", [](auto& q) { q[0].x += 10; }, {{100, 800, 40}, {110, 800, 40}}, 4000},
        {"a quad changes colour",
         [](auto& q) {
             q[2].color = Color{0, 1, 0, 1};
         },
         {{100, 200, 40}},
         3000},
        {"a quad fades", [](auto& q) { q[4].color.a = 0.5f; }, {{450, 500, 60}}, 5000},
        {"a quad appears",
         [](auto& q) {
             q.push_back({200, 500, 30});
         },
         {{200, 500, 30}},
         2000},
        {"a quad goes", [](auto& q) { q.erase(q.begin() + 1); }, {{300, 800, 40}}, 3000},
        {"a quad turns", [](auto& q) { q[3].rotation = 30; }, {{300, 200, 40}}, 4000},
        {"overlapping quads trade places in the order",
         [](auto& q) { std::swap(q[5], q[6]); },
         {{207, 502, 20}},
         5000},
        {"two far quads move",
         [](auto& q) {
             q[0].y -= 5;
             q[3].y += 5;
         },
         {{100, 800, 40}, {100, 795, 40}, {300, 200, 40}, {300, 205, 40}},
         8000},
    };
    for (const Case& c : cases) {
        // A fresh tracker for each case, so no earlier frame leaks in. Its first frame has nothing
        // to be compared with and must be full.
        DamageTracker tracker;
        std::vector<Quad> quads = kBoard;
        EXPECT_TRUE(Update(tracker, ListOf(quads)).full) << c.name << ": the first frame";
        c.change(quads);
        const auto& r = Update(tracker, ListOf(quads));
        EXPECT_FALSE(r.full) << c.name;
        for (const Quad& q : c.mustRedraw)
            EXPECT_TRUE(Covered(r.boxes, PixelsOf(q))) << c.name << " at " << q.x << "," << q.y;
        EXPECT_LE(r.area, c.maxArea) << c.name;
        for (std::size_t i = 0; i < r.boxes.size(); ++i)
            for (std::size_t j = i + 1; j < r.boxes.size(); ++j)
                EXPECT_FALSE(r.boxes[i].Overlaps(r.boxes[j])) << c.name << ": boxes overlap";
    }
}

TEST(DamageTrackerTest, NothingChangedMeansNothingToRedraw) {
    DamageTracker tracker;
    Update(tracker, ListOf(kBoard));
    const auto& r = Update(tracker, ListOf(kBoard));
    EXPECT_FALSE(r.full);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.area, 0);
}

TEST(DamageTrackerTest, WholePictureChangesAreDrawnInFull) {
    struct Case {
        const char* name;
        DrawList before;
        DrawList next;
    };
    // Between the two fade lists just one alpha differs, but that quad is 1200 px wide and high
    // and covers the whole picture.
    std::vector<Quad> fade = kBoard;
    fade.push_back({270, 480, 1200, Color{0, 0, 0, 0.3f}});
    std::vector<Quad> fadeMore = fade;
    fadeMore.back().color.a = 0.4f;
    std::vector<Quad> scene = kBoard;
    scene.insert(scene.begin(), Quad{270, 480, 1000, Color{0, 0.5f, 0, 1}});
    std::vector<Quad> moved = scene;
    for (Quad& q : moved) q.y -= 30;  // a camera move: everything shifts
    std::vector<Quad> big = kBoard;
    // Covers the full width and 600 of the 960 rows, about 63% of the picture. That is already
    // enough to expect a full redraw rather than a box of that size.
    big.push_back({270, 480, 600});
    const Case cases[] = {
        {"the background colour changes", ListOf(kBoard), ListOf(kBoard, Color{0, 0, 1, 1})},
        {"the picture changes size", ListOf(kBoard), ListOf(kBoard, Color::black(), 360, 640)},
        {"a fade over everything", ListOf(fade), ListOf(fadeMore)},
        {"the camera moves", ListOf(scene), ListOf(moved)},
        {"a quad over most of the picture appears", ListOf(kBoard), ListOf(big)},
    };
    for (const Case& c : cases) {
        DamageTracker tracker;
        Update(tracker, c.before);
        const auto& r = Update(tracker, c.next);
        EXPECT_TRUE(r.full) << c.name;
        // A full result still carries a box, so a caller can loop over the boxes either way. It
        // has the size of the new picture: 360 x 640 after the size change.
        ASSERT_EQ(r.boxes.size(), 1u) << c.name;
        EXPECT_EQ(r.boxes[0], (PixelBox{0, 0, c.next.width, c.next.height})) << c.name;
    }
}

TEST(DamageTrackerTest, InvalidateMakesTheNextFrameFull) {
    DamageTracker tracker;
    Update(tracker, ListOf(kBoard));
    // The request lasts for one frame: the same list is full right after it and not full the time
    // after that.
    tracker.Invalidate();
    EXPECT_TRUE(Update(tracker, ListOf(kBoard)).full);
    EXPECT_FALSE(Update(tracker, ListOf(kBoard)).full);
}

TEST(DamageTrackerTest, BoxesComeFromTheMeasureOnlyForNewCommands) {
    DamageTracker tracker;
    int measured = 0;
    auto measure = [&](const DrawCommand& c) {
        ++measured;
        return QuadBox(c, kH);
    };
    std::vector<Quad> quads = kBoard;
    tracker.Update(ListOf(quads), measure);
    // One call for each of the seven quads. Moving one quad then adds a single call, for its new
    // place; its old place must come from the box kept from the frame before.
    EXPECT_EQ(measured, 7);
    quads[2].x += 3;
    tracker.Update(ListOf(quads), measure);
    EXPECT_EQ(measured, 8);
}

TEST(DamageTrackerTest, MergeGivesFewDisjointBoxesCoveringEveryInput) {
    struct Case {
        const char* name;
        std::vector<PixelBox> in;
        int maxBoxes;
        // The result may hold more boxes than maxBoxes, since cutting overlapping boxes into
        // disjoint pieces adds some: the cross gives three from two inputs, and the line and busy
        // cases allow four times the cap.
        std::size_t fewest, most;  // boxes given back
        long maxArea;              // at most this many pixels redrawn; 0: not checked
    };
    std::vector<PixelBox> burst;
    for (int i = 0; i < 40; ++i)
        burst.push_back({200 + i * 3, 300 + (i % 7) * 4, 210 + i * 3, 312 + (i % 7) * 4});
    // Thirty 8 x 8 specks in 6 columns and 5 rows, none touching, so getting down to the cap of
    // six means joining boxes that lie apart.
    std::vector<PixelBox> scattered;
    for (int i = 0; i < 30; ++i)
        scattered.push_back({(i % 6) * 90, (i / 6) * 190, (i % 6) * 90 + 8, (i / 6) * 190 + 8});
    // An aim line turning a little: 30 dots 8 px right and 12 px up from each other, each at
    // its old place and one pixel off. Their boxes overlap along the diagonal, and their
    // bounding box (250 x 366) is ten times what they cover.
    std::vector<PixelBox> line;
    for (int i = 0; i < 30; ++i)
        for (int moved = 0; moved < 2; ++moved) {
            int x = 100 + i * 8 + moved, y = 500 - i * 12 + moved;
            line.push_back({x, y, x + 18, y + 18});
        }
    // A busy frame: more boxes than are weighed pair by pair, overlapping in a sweep.
    std::vector<PixelBox> busy;
    // The remainders spread the 30 x 30 boxes while keeping them inside the picture: the right
    // edge is at most 529 and the bottom edge at most 929.
    for (int i = 0; i < 3 * DamageTracker::kManyBoxes; ++i)
        busy.push_back({(i * 37) % 500, (i * 53) % 900, (i * 37) % 500 + 30, (i * 53) % 900 + 30});
    // The line's limits are fractions of its 91,500 pixel bounding box. With 12 boxes it must stay
    // within a quarter, 22,875. With two, each spanning half the diagonal, about half is the
    // natural cost, so three quarters is allowed.
    const Case cases[] = {
        {"overlapping pair", {{0, 0, 20, 20}, {10, 10, 30, 30}}, 12, 1, 1, 0},
        {"far pair stays two", {{0, 0, 20, 20}, {300, 500, 320, 520}}, 12, 2, 2, 0},
        {"a chain joined by overlaps",
         {{0, 0, 20, 20}, {15, 0, 40, 20}, {35, 0, 60, 20}},
         12,
         1,
         1,
         0},
        // Its bounding box is 127 x 36.
        {"a burst becomes a few boxes", burst, 12, 1, 3, 127 * 36},
        {"scattered specks are capped", scattered, 6, 6, 6, 0},
        {"empty boxes vanish", {{5, 5, 5, 9}, {0, 0, 0, 0}}, 12, 0, 0, 0},
        // Joined, a cross would redraw 100 x 100 for the 3,600 pixels it covers.
        {"a cross is cut apart, not joined", {{0, 40, 100, 60}, {40, 0, 60, 100}}, 12, 3, 3, 3600},
        {"a diagonal line stays in pieces", line, 12, 2, 48, 250L * 366 / 4},
        {"a diagonal line capped at two boxes", line, 2, 2, 8, 250L * 366 * 3 / 4},
        {"a busy frame still gives few disjoint boxes", busy, 12, 1, 48, 0},
        // Thin boxes far apart in a row join while the union wastes at most the slack: two
        // 6 x 8 boxes g columns apart waste 8 g pixels, so they join up to 288 columns apart.
        {"thin boxes 288 columns apart join",
         {{0, 100, 6, 108}, {294, 100, 300, 108}},
         12,
         1,
         1,
         0},
        {"thin boxes 289 columns apart stay two",
         {{0, 100, 6, 108}, {295, 100, 301, 108}},
         12,
         2,
         2,
         0},
        {"narrow boxes 288 rows apart join", {{100, 0, 108, 6}, {100, 294, 108, 300}}, 12, 1, 1, 0},
        {"narrow boxes 289 rows apart stay two",
         {{100, 0, 108, 6}, {100, 295, 108, 301}},
         12,
         2,
         2,
         0},
    };
    for (const Case& c : cases) {
        std::vector<PixelBox> out =
            DamageTracker::Merge(c.in, c.maxBoxes, DamageTracker::kMergeSlack);
        EXPECT_GE(out.size(), c.fewest) << c.name;
        EXPECT_LE(out.size(), c.most) << c.name;
        long area = 0;
        for (const PixelBox& b : out) area += b.area();
        if (c.maxArea > 0) {
            EXPECT_LE(area, c.maxArea) << c.name;
        }
        // Empty inputs ask for nothing, which lets the case made up of them expect no boxes at
        // all.
        for (const PixelBox& b : c.in)
            if (!b.empty()) {
                EXPECT_TRUE(Covered(out, b)) << c.name;
            }
        // This also backs the coverage check above, whose sum of areas proves nothing if output
        // boxes overlap.
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j)
                EXPECT_FALSE(out[i].Overlaps(out[j])) << c.name;
    }
}

TEST(DamageTrackerTest, QuadBoxCoversTurnedAndClippedQuads) {
    DrawCommand c;
    c.center = {100, 860};  // 100 px below the top
    c.size = {40, 20};
    // The bare quad is x 80 to 120 and y 90 to 110 in the y-down picture; the box adds 2 px on
    // each side.
    EXPECT_EQ(QuadBox(c, kH), (PixelBox{78, 88, 122, 112}));
    c.rotation = 90;  // now 20 wide, 40 high
    PixelBox turned = QuadBox(c, kH);
    // Turned, the quad with its margin is x 88 to 112 and y 78 to 122. The box may be larger but
    // not smaller, which leaves room for outward rounding.
    EXPECT_LE(turned.x0, 88);
    EXPECT_GE(turned.x1, 112);
    EXPECT_LE(turned.y0, 78);
    EXPECT_GE(turned.y1, 122);
    c.rotation = 0;
    c.clipped = true;
    // The clip is a corner and a size, so it runs from x = 90 to 190. The left edge lands exactly
    // on 90, with no margin outside the clip, and the right edge stays at 122.
    c.clip = {90, 0, 100, 960};  // keeps x from 90
    EXPECT_EQ(QuadBox(c, kH), (PixelBox{90, 88, 122, 112}));
    c.clip = {300, 0, 10, 10};
    EXPECT_TRUE(QuadBox(c, kH).empty());
}

}  // namespace
}  // namespace qy::test
