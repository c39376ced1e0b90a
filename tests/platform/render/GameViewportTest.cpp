#include <gtest/gtest.h>

#include "platform/render/GameViewport.hpp"

namespace qy {
namespace {

TEST(GameViewportTest, WindowsOfNoPhoneShapeGetBarsAndPhoneShapesFillTheWindow) {
    struct Case {
        int w, h;
        GameViewport expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the default window, 9:16
        {720, 1280, {0, 0, 720, 1280}},     // the same shape, larger
        {450, 1050, {0, 0, 450, 1050}},     // 9:21, the tallest phone shape
        {500, 960, {0, 0, 500, 960}},       // between the two
        {900, 600, {281, 0, 338, 600}},     // dragged wide: bars left and right
        {1920, 1080, {656, 0, 608, 1080}},  // a landscape full screen
        {400, 1100, {0, 83, 400, 933}},     // taller than any phone: bars above and below
        {1, 1000, {0, 499, 1, 2}},          // degenerate sizes keep at least a pixel
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        GameViewport v = GameViewport::Fit(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
}

}  // namespace
}  // namespace qy
