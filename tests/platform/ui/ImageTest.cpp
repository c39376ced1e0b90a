/*
 * Checks how much of an Image is visible for each fill setting, and what that means for its size
 * and for the draw list. The fill test takes the polygon from VisiblePolygon and measures it with
 * two small geometry helpers, one for its area and one for whether a point lies in it. The second
 * test follows a sprite from its manifest entry to the command that FrameBuilder emits, then
 * empties the fill and expects no command.
 */
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DrawList.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The modulo joins the last corner to the first, and fabs makes the winding direction irrelevant.
// For the unit square the sum is 2, so the area is 1. An empty fan gives 0.
float Area(const std::vector<Vector2>& fan) {
    float a = 0.0f;
    for (size_t i = 0; i < fan.size(); ++i) {
        const Vector2& p = fan[i];
        const Vector2& q = fan[(i + 1) % fan.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

// A point is in a triangle when the three cross products do not have mixed signs, so either
// winding works and a point on an edge counts as covered. Writing i + 1 < size keeps the unsigned
// arithmetic from wrapping on an empty fan.
bool Covers(const std::vector<Vector2>& fan, Vector2 p) {
    // Inside a triangle fan from fan[0].
    auto cross = [](Vector2 a, Vector2 b, Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        float d1 = cross(fan[0], fan[i], p), d2 = cross(fan[i], fan[i + 1], p),
              d3 = cross(fan[i + 1], fan[0], p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// Points are in the unit square with y going up, whatever the size of the image. The whole square
// has area 1, so amount is also the expected visible area.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 shown;   // a point of the unit square that must show
    Vector2 hidden;  // and one that must not
};

TEST(ImageTest, FillShowsTheRightPartOfTheRect) {
    GameHarness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Bar", &canvas->transform(), {}, {200, 100});
    img->type = Image::Type::Filled;
    using M = Image::FillMethod;
    const FillCase cases[] = {
        {"horizontal from left",
         M::Horizontal,
         Image::kOriginLeft,
         true,
         0.25f,
         {0.1f, 0.5f},
         {0.4f, 0.5f}},
        {"horizontal from right",
         M::Horizontal,
         Image::kOriginRight,
         true,
         0.25f,
         {0.9f, 0.5f},
         {0.6f, 0.5f}},
        {"vertical from bottom",
         M::Vertical,
         Image::kOriginBottom,
         true,
         0.5f,
         {0.5f, 0.2f},
         {0.5f, 0.8f}},
        {"vertical from top",
         M::Vertical,
         Image::kOriginTop,
         true,
         0.5f,
         {0.5f, 0.8f},
         {0.5f, 0.2f}},
        // A quarter pie from the top, clockwise: the top-right quadrant.
        {"radial top clockwise",
         M::Radial360,
         Image::kRadialTop,
         true,
         0.25f,
         {0.7f, 0.9f},
         {0.3f, 0.9f}},
        {"radial top counter-clockwise",
         M::Radial360,
         Image::kRadialTop,
         false,
         0.25f,
         {0.3f, 0.9f},
         {0.7f, 0.9f}},
        // Three quarters from the bottom, clockwise: all but the bottom-right quadrant.
        {"radial bottom clockwise",
         M::Radial360,
         Image::kRadialBottom,
         true,
         0.75f,
         {0.8f, 0.8f},
         {0.8f, 0.2f}},
    };
    for (const auto& c : cases) {
        // One image serves all cases, so each case writes all four fill settings and nothing
        // carries over from the case before.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        auto fan = img->VisiblePolygon();
        EXPECT_NEAR(Area(fan), c.amount, 1e-4f) << c.name;
        EXPECT_TRUE(Covers(fan, c.shown)) << c.name;
        EXPECT_FALSE(Covers(fan, c.hidden)) << c.name;
    }
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(0.0f);
    EXPECT_TRUE(img->VisiblePolygon().empty());
}

TEST(ImageTest, EmptyFillDrawsNothingAndNativeSizeComesFromTheManifest) {
    GameHarness h;
    Canvas* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Coin", &canvas->transform(), {}, {10, 10});
    img->SetSprite("coin");
    // An assertion that stops the test, because spriteInfo() is dereferenced below.
    ASSERT_NE(img->spriteInfo(), nullptr);
    img->SetNativeSize();
    Vector2 size = RectTransform::Of(img->gameObject()).size();
    EXPECT_NEAR(size.x, img->spriteInfo()->size.x * Image::kUnitsPerWorldUnit, 1e-3f);
    EXPECT_NEAR(size.y, img->spriteInfo()->size.y * Image::kUnitsPerWorldUnit, 1e-3f);

    DrawList list;
    FrameBuilder::Build(h.engine(), list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].sprite, img->spriteInfo());
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.0f);
    // The same list is passed again with its old command still in it, so this also shows that
    // Build replaces the contents and does not append.
    FrameBuilder::Build(h.engine(), list);
    EXPECT_TRUE(list.commands.empty());
}

}  // namespace
}  // namespace qy::test
