/*
 * Checks where a RectTransform ends up on the screen or in the world, and how little work the
 * layout does to keep that answer current. Expected rectangles are worked out by hand from
 * anchors, pivot, offset and canvas scale, with the origin at the bottom left and y going up. The
 * first three tests cover a single rect, a parent with a child, and a canvas seen through a
 * camera. The last one compares counters before and after a change, so the order of frames, reads
 * and snapshots matters in it.
 */
#include "platform/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/ui/UiSystem.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// The anchors are fractions of the parent, while anchoredPosition and sizeDelta are canvas units.
// The size is the anchor span plus sizeDelta, so a negative sizeDelta makes a stretched rect
// smaller than its parent. match chooses whether the canvas scale follows the screen width (0),
// the height (1) or a blend of both.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    float match;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

TEST(RectTransformTest, AnchorsAndPivotsInAScaledCanvas) {
    // In the top strip the width is 1080 - 40 = 1040 and the pivot sits on the top edge at 1920 -
    // 10 = 1910, so the rect starts at y 1910 - 200 = 1710. On the tall screen matching height,
    // the scale is 2400 / 1920 = 1.25. The rect is 375 by 125 pixels, its left edge is 540 - 187.5
    // = 352.5 and its bottom is 2400 - 125 - 125 = 2150.
    const LayoutCase cases[] = {
        // Reference screen: canvas units are pixels.
        {"centred",
         1080,
         1920,
         0.5f,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"bottom-left corner, pivot at its corner",
         1080,
         1920,
         0.5f,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {10, 20, 100, 50}},
        {"top strip stretched with margins",
         1080,
         1920,
         0.5f,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {-40, 200},
         {20, 1710, 1040, 200}},
        // Half the reference: everything halves.
        {"half-size screen",
         540,
         960,
         0.5f,
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 40},
         {200, 100},
         {430, 20, 100, 50}},
        // A taller phone matching width: scale 1, and the top anchors follow the taller screen.
        {"tall screen matching width",
         1080,
         2400,
         0.0f,
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -100},
         {300, 100},
         {390, 2200, 300, 100}},
        // The same phone matching height: scale 1.25.
        {"tall screen matching height",
         1080,
         2400,
         1.0f,
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -100},
         {300, 100},
         {352.5f, 2150, 375, 125}},
        {"full stretch",
         540,
         960,
         0.5f,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 540, 960}},
    };
    for (const auto& c : cases) {
        GameHarness::Options o;
        o.screenWidth = c.screenW;
        o.screenHeight = c.screenH;
        GameHarness h(o);
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->matchWidthOrHeight = c.match;
        GameObject* go = MakeRect("R", &canvas->transform(), c.anchoredPosition, c.sizeDelta,
                                  c.anchorMin, c.anchorMax, c.pivot);
        // No frame has run since the canvas and the rect were made, so screenRect() has to work
        // out the layout on demand.
        ExpectRect(RectTransform::Of(*go).screenRect(), c.expected, c.name);
    }
}

TEST(RectTransformTest, NestedRectsFollowParentSizeScaleAndMoves) {
    GameHarness h;
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", &canvas->transform(), {100, 0}, {400, 200});
    GameObject* child = MakeRect("Child", &panel->transform(), {0, 0}, {-20, -20}, {0, 0}, {1, 1});
    RectTransform& c = RectTransform::Of(*child);
    // The panel is centred on (640, 960) and spans x 440 to 840 and y 860 to 1060. The child loses
    // 20 units on each axis, half of it on each side, so it starts at (450, 870).
    ExpectRect(c.screenRect(), {450, 870, 380, 180}, "stretched child");

    // Scaling the parent Transform scales the child around the parent's pivot.
    panel->transform().SetLocalScale({0.5f, 0.5f});
    ExpectRect(c.screenRect(), {545, 915, 190, 90}, "scaled parent");
    // Back to full size, so that the rectangles expected below are again in unscaled units.
    panel->transform().SetLocalScale({1, 1});

    // A move of the Transform (a move tween) becomes a move of the rect and stays.
    RectTransform& p = RectTransform::Of(*panel);
    // No frame has run in this test yet. Syncing first puts the Transform where the layout wants
    // it, so the 50 added below counts as a move away from that place.
    p.SyncLayout();
    panel->transform().SetPosition(panel->transform().position() + Vector2{0, 50});
    h.Frames(1);
    EXPECT_NEAR(p.anchoredPosition.y, 50.0f, 1e-3f);
    ExpectRect(c.screenRect(), {450, 920, 380, 180}, "after a transform move");

    // Corners go bottom-left, top-left, top-right, bottom-right.
    auto corners = c.GetWorldCorners();
    // One coordinate is checked per corner: left 450, top 920 + 180 = 1100, right 450 + 380 = 830
    // and bottom 920.
    EXPECT_NEAR(corners[0].x, 450, 0.01f);
    EXPECT_NEAR(corners[1].y, 1100, 0.01f);
    EXPECT_NEAR(corners[2].x, 830, 0.01f);
    EXPECT_NEAR(corners[3].y, 920, 0.01f);
}

TEST(RectTransformTest, CameraCanvasCornersAreWorldUnits) {
    GameHarness h;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 8.0f;
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    GameObject* go = MakeRect("R", &canvas->transform(), {120, 0}, {240, 120});
    auto corners = RectTransform::Of(*go).GetWorldCorners();
    // 1920 pixels show 16 units: 120 pixels a unit, the screen centre at the origin.
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    // The rect is 240 by 120 pixels, or 2 by 1 units, and its centre is 120 pixels or 1 unit right
    // of the origin. That gives x 0 to 2 and y -0.5 to 0.5.
    EXPECT_NEAR(corners[0].y, -0.5f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 2.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 0.5f, 1e-3f);
}

// The layout keeps its answers: idle frames work nothing out and do not even walk the
// tree, and each kind of change still reaches the children on the next frame.
TEST(RectTransformTest, IdleFramesComputeNothingAndChangesStillMoveTheChildren) {
    struct Scene {
        GameObject* panel;
        GameObject* other;
        GameObject* child;  // stretched over the panel, 10 canvas units in from each side
    };
    // change is a plain function pointer, so its lambdas cannot capture anything and get the
    // harness and the scene as arguments.
    struct ChangeCase {
        const char* name;
        void (*change)(GameHarness&, Scene&);
        Rect expected;           // the child, screen pixels
        bool recomputes = true;  // some rectangle or position must be worked out anew
    };
    const ChangeCase cases[] = {
        {"panel size",
         [](GameHarness&, Scene& s) {
             RectTransform::Of(*s.panel).sizeDelta = {600, 300};
         },
         {350, 820, 580, 280}},
        {"panel anchors",
         [](GameHarness&, Scene& s) {
             // The offset (100, 0) stays and is now measured from the canvas corner. The panel
             // spans x -100 to 300 and y -100 to 100, and nothing pulls it back onto the screen.
             RectTransform::Of(*s.panel).SetAnchors({0, 0}, {0, 0});
         },
         {-90, -90, 380, 180}},
        {"panel pivot",
         [](GameHarness&, Scene& s) {
             // The panel's bottom-left corner now sits at (640, 960), where its centre was, and
             // the child starts 10 units further in.
             RectTransform::Of(*s.panel).pivot = {0, 0};
         },
         {650, 970, 380, 180}},
        {"panel position",
         [](GameHarness&, Scene& s) {
             RectTransform::Of(*s.panel).anchoredPosition = {100, 50};
         },
         {450, 920, 380, 180}},
        {"panel transform moved",
         [](GameHarness&, Scene& s) {
             s.panel->transform().SetLocalPosition(s.panel->transform().localPosition() +
                                                   Vector2{0, 50});
         },
         {450, 920, 380, 180}},
        // A square screen: the canvas is 1440 units square at 0.75 pixels a unit.
        {"screen shape",
         [](GameHarness& h, Scene&) { h.engine().SetScreenSize(1080, 1080); },
         {472.5f, 472.5f, 285, 135}},
        {"new parent",
         [](GameHarness&, Scene& s) {
             // With false the child keeps its anchors and offsets and not its place on the screen,
             // so it stretches over the other panel.
             s.child->transform().SetParent(&s.other->transform(), false);
         },
         {250, 1220, 180, 80}},
        {"one axis of a field written",
         [](GameHarness&, Scene& s) { RectTransform::Of(*s.panel).anchoredPosition.x += 100; },
         {550, 870, 380, 180}},
        {"a rect made under the child",
         [](GameHarness&, Scene& s) {
             // The child's own rect stays the same here. The new rect below it is what has to be
             // found and worked out.
             MakeRect("Late", &s.child->transform(), {0, 0}, {20, 20});
         },
         {450, 870, 380, 180}},
        {"the child turned off and on again",
         [](GameHarness& h, Scene& s) {
             // The frame in between lets the layout see the child as inactive. Its kept rectangle
             // is still right when it returns, so the tree is walked but nothing has to be worked
             // out.
             s.child->SetActive(false);
             h.Frames(1);
             s.child->SetActive(true);
         },
         {450, 870, 380, 180},
         false},
    };
    for (const ChangeCase& c : cases) {
        GameHarness h;
        Canvas* canvas = MakeCanvas("Canvas");
        Scene s;
        s.panel = MakeRect("Panel", &canvas->transform(), {100, 0}, {400, 200});
        s.other = MakeRect("Other", &canvas->transform(), {-200, 300}, {200, 100});
        s.child = MakeRect("Child", &s.panel->transform(), {0, 0}, {-20, -20}, {0, 0}, {1, 1});
        s.child->AddComponent<Image>();
        MakeImage("Grandchild", &s.child->transform(), {0, 0}, {10, 10});
        h.Frames(2);
        ExpectRect(RectTransform::Of(*s.child).screenRect(), {450, 870, 380, 180},
                   std::string(c.name) + ": before");

        // The counters are running totals shared by all rects, so they are compared with snapshots
        // and not with zero. They are read after screenRect(), so that work done by that call is
        // not blamed on the idle frames.
        const long settled = RectTransform::layoutComputations();
        const long visited = UiSystem::layoutVisits();
        h.Frames(3);
        EXPECT_EQ(RectTransform::layoutComputations(), settled) << c.name << ": idle frames";
        EXPECT_EQ(UiSystem::layoutVisits(), visited) << c.name << ": idle frames walk nothing";

        c.change(h, s);
        // A single frame has to be enough for the change to reach the child.
        h.Frames(1);
        if (c.recomputes) {
            EXPECT_GT(RectTransform::layoutComputations(), settled) << c.name;
        }
        EXPECT_GT(UiSystem::layoutVisits(), visited) << c.name << ": the change is looked at";
        ExpectRect(RectTransform::Of(*s.child).screenRect(), c.expected, c.name);
        // New snapshots, because the change itself was allowed to raise both counters.
        const long changed = RectTransform::layoutComputations();
        const long walked = UiSystem::layoutVisits();
        h.Frames(2);
        EXPECT_EQ(RectTransform::layoutComputations(), changed) << c.name << ": idle again";
        EXPECT_EQ(UiSystem::layoutVisits(), walked) << c.name << ": no walk once idle again";
    }
}

}  // namespace
}  // namespace qy::test
