#include "platform/render/PerfOverlay.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qy::test {
namespace {

DrawList Picture() {
    DrawList list;
    list.width = 540;
    list.height = 960;
    DrawCommand& d = list.Add();
    d.kind = DrawCommand::Kind::Solid;
    d.center = {270, 480};
    d.size = {100, 100};
    d.color = Color{1, 0, 0, 1};
    list.Finish();
    return list;
}

TEST(PerfOverlayTest, FiguresCoverTheLastSecond) {
    PerfOverlay overlay;
    const long whole = 540L * 960L;
    // A second and a half at 60 frames a second: only the last second counts. Every third
    // frame is drawn, redrawing a tenth of the picture; CPU times climb 1..90 ms.
    for (int i = 0; i < 90; ++i)
        overlay.AddFrame(i / 60.0, 1.0 + i, i % 3 == 0, 200, whole / 10, whole);
    // Past a refresh: the figures are renewed over (0.51 s, 1.51 s], frames 31..89 and this.
    overlay.AddFrame(1.51, 0.5, false, 200, 0, whole);
    PerfOverlay::Figures f = overlay.figures();
    EXPECT_EQ(f.framesPerSecond, 60);
    EXPECT_EQ(f.drawnPerSecond, 19);  // 33, 36, ..., 87
    EXPECT_DOUBLE_EQ(f.worstCpuMs, 90.0);
    EXPECT_NEAR(f.medianCpuMs, 61.0, 1.0);
    EXPECT_EQ(f.commands, 200);
    EXPECT_NEAR(f.redrawnShare, 1.9 / 60.0, 1e-6);
    EXPECT_NE(overlay.text().find("60 fps, 19 drawn"), std::string::npos) << overlay.text();
    EXPECT_NE(overlay.text().find("200 commands"), std::string::npos) << overlay.text();
}

TEST(PerfOverlayTest, TheTextChangesFourTimesASecondNotEveryFrame) {
    PerfOverlay overlay;
    int changes = 0;
    std::string last;
    for (int i = 0; i < 120; ++i) {
        overlay.AddFrame(i / 60.0, 1.0 + (i % 7), true, i, 10, 100);
        if (overlay.text() != last) ++changes;
        last = overlay.text();
    }
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 9);
}

TEST(PerfOverlayTest, ShownItDrawsOnTopAndHiddenItLeavesTheFrameAlone) {
    PerfOverlay overlay;
    DrawList list = Picture();
    EXPECT_EQ(&overlay.Decorate(list), &list);
    overlay.Toggle();
    overlay.AddFrame(0.0, 1.0, true, 1, 0, 1);
    const DrawList& shown = overlay.Decorate(list);
    ASSERT_EQ(shown.commands.size(), list.commands.size() + 2);
    EXPECT_EQ(shown.commands.back().kind, DrawCommand::Kind::Text);
    EXPECT_EQ(*shown.commands.back().text, overlay.text());
    EXPECT_NE(shown.signature(), list.signature());
    // In the top-left corner, inside the picture.
    const DrawCommand& panel = shown.commands[shown.commands.size() - 2];
    EXPECT_LT(panel.center.x, 270.0f);
    EXPECT_GT(panel.center.y, 480.0f);
    EXPECT_LE(panel.center.y + panel.size.y / 2, 960.0f);
    EXPECT_GE(panel.center.x - panel.size.x / 2, 0.0f);
    overlay.Toggle();
    EXPECT_EQ(&overlay.Decorate(list), &list);
}

}  // namespace
}  // namespace qy::test
