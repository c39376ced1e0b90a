/*
 * Checks how scroll lists and sliders turn pointer movement into values. The fixture builds a list
 * with an 800 unit view over 2000 units of content, and its tests drag it, let it glide or set its
 * offset from code. The slider test presses and drags on a two-position control instead. Pointer
 * positions are in screen pixels while offsets are in canvas units, so on the half-size screen a
 * drag counts double.
 */
#include "platform/ui/ScrollRect.hpp"

#include <gtest/gtest.h>

#include "platform/ui/Slider.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// Half the reference screen: one canvas unit is half a pixel, which the drag must honour.
GameHarness::Options HalfScreen() {
    GameHarness::Options o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    return o;
}

class ScrollRectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeRect("View", &canvas->transform(), {}, {600, 800});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        // The content stretches across the view and hangs from its top edge, so offset 0 shows the
        // top and the range is 2000 - 800 = 1200.
        GameObject* content =
            MakeRect("Content", &view->transform(), {}, {0, 2000}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll->content = &RectTransform::Of(*content);
        harness.Frames(1);
    }
    GameHarness harness{HalfScreen()};
    ScrollRect* scroll = nullptr;
    const Vector2 centre{270, 480};
};

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
    EXPECT_FLOAT_EQ(scroll->maxOffset(), 1200.0f);
    harness.Press(centre);
    harness.DragTo(centre + Vector2{0, 100}, 5);  // 100 pixels = 200 canvas units
    EXPECT_NEAR(scroll->contentOffset(), 200.0f, 0.5f);
    EXPECT_TRUE(scroll->isDragging());
    // Dragging past the top clamps.
    harness.DragTo(centre + Vector2{0, -300}, 5);
    // The pointer goes from 100 above the start to 300 below it. That is 800 units back from an
    // offset of 200, so the offset stops at 0. The normalized position runs the other way and is 1
    // at the top.
    EXPECT_FLOAT_EQ(scroll->contentOffset(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    harness.Release();
}

TEST_F(ScrollRectTest, ReleaseKeepsGlidingAndSlowsDown) {
    harness.Press(centre);
    harness.DragTo(centre + Vector2{0, 120}, 6);  // 40 units a frame, 2400 units/s
    harness.Release();
    float atRelease = scroll->contentOffset();
    float v0 = scroll->velocity();
    EXPECT_GT(v0, 1000.0f);
    harness.Frames(10);
    float later = scroll->contentOffset();
    // Without any slowing, ten frames at 2400 units/s would cover 400 units, so the bound leaves
    // ample room for the slowdown.
    EXPECT_GT(later, atRelease + 100.0f);
    EXPECT_LT(scroll->velocity(), v0 * 0.8f);
    harness.RunFor(5.0f);
    // The velocity has to reach exactly zero and not just become small, or the list would go on
    // creeping.
    EXPECT_EQ(scroll->velocity(), 0.0f);
    float rest = scroll->contentOffset();
    harness.Frames(10);
    EXPECT_EQ(scroll->contentOffset(), rest);

    // Without inertia the list stops where it is released.
    scroll->inertia = false;
    harness.Press(centre);
    // This drag goes back 120 units from well inside the range, so a leftover glide would show and
    // not be hidden by the clamp at the top.
    harness.DragTo(centre + Vector2{0, -60}, 3);
    harness.Release();
    float stopped = scroll->contentOffset();
    harness.Frames(10);
    EXPECT_EQ(scroll->contentOffset(), stopped);
}

TEST_F(ScrollRectTest, CodeSetsTheOffsetWithinBounds) {
    std::vector<float> seen;
    scroll->onValueChanged.push_back([&](float v) { seen.push_back(v); });
    scroll->SetContentOffset(600.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->SetContentOffset(5000.0f);
    EXPECT_FLOAT_EQ(scroll->contentOffset(), 1200.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(scroll->contentOffset(), 0.0f);
    // Listeners get the normalized position and not the offset: 600 of 1200 is 0.5, and the
    // clamped 5000 reports 0.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f, 1.0f}));
}

TEST(SliderTest, TwoPositionsFromPressesAndDrags) {
    GameHarness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeRect("Music", &canvas->transform(), {}, {200, 60});
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = MakeRect("Fill", &go->transform(), {}, {}, {0, 0}, {1, 1});
    slider->fillRect = &RectTransform::Of(*fill);
    std::vector<float> changes;
    slider->onValueChanged.push_back([&](float v) { changes.push_back(v); });
    h.Frames(1);
    EXPECT_EQ(slider->value(), 0.0f);
    // The fill was made with its right anchor at 1, so the slider has moved it to match the value
    // 0.
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill).anchorMax.x, 0.0f);

    const Vector2 centre{540, 960};
    // The slider spans x 440 to 640, so x 600 is 0.8 of the way along and snaps to 1. The later
    // drag ends at x 460, which is 0.1 and snaps to 0.
    h.Press(centre + Vector2{60, 0});
    h.Release();
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill).anchorMax.x, 1.0f);
    h.Press(centre + Vector2{30, 0});  // already on: no change to tell
    h.Release();
    h.Press(centre + Vector2{80, 0});
    h.DragTo(centre + Vector2{-80, 0}, 4);
    h.Release();
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(changes, (std::vector<float>{1.0f, 0.0f}));

    slider->SetValue(7.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->interactable = false;
    // The same spot gave 0 while the slider was interactable, so the value staying at 1 shows that
    // the press was ignored.
    h.Press(centre + Vector2{-80, 0});
    h.Release();
    EXPECT_EQ(slider->value(), 1.0f);
}

}  // namespace
}  // namespace qy::test
