/*
 * Checks which UI object a screen point hits and which object then receives the press, click or
 * drag. Each test builds its own canvases and graphics and runs a frame before it looks. The first
 * three ask EventSystem::RaycastAll about fixed points, while the last two send Press, DragTo and
 * Release through the harness and count clicks in a callback. Objects placed at zero offset share
 * the screen centre, so order and filtering decide between them there, not position.
 */
#include "platform/ui/EventSystem.hpp"

#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "tests/platform/ui/UiTestScene.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// A 1080x1920 screen, so canvas units are pixels and the centre is (540, 960).
class EventSystemTest : public ::testing::Test {
  protected:
    GameHarness harness;
    const Vector2 centre{540.0f, 960.0f};

    // Hits come sorted front to back, so the first one is the topmost. The empty check has to come
    // before front(), which is undefined on an empty vector.
    static std::string TopName(Vector2 p) {
        auto hits = EventSystem::RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
};

TEST_F(EventSystemTest, TopmostTargetFollowsCanvasOrderThenHierarchy) {
    Canvas* high = MakeCanvas("High", 5);
    Canvas* low = MakeCanvas("Low", 1);  // made later but sorted lower
    MakeImage("LowImage", &low->transform(), {}, {400, 400});
    MakeImage("HighFirst", &high->transform(), {}, {300, 300});
    MakeImage("HighSecond", &high->transform(), {}, {200, 200});  // later sibling: on top
    harness.Frames(1);

    auto hits = EventSystem::RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "HighSecond");
    EXPECT_EQ(hits[1].gameObject->name(), "HighFirst");
    EXPECT_EQ(hits[2].gameObject->name(), "LowImage");
    // Outside the small ones only the big low image is there.
    EXPECT_EQ(TopName(centre + Vector2{180, 0}), "LowImage");
    // The widest image spans x 340 to 740 and y 760 to 1160, so this point is inside the canvases
    // but over no image. A canvas by itself is not a hit.
    EXPECT_EQ(TopName({10, 10}), "");
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));

    // Equal sorting orders: the canvas made later is on top.
    Canvas* same = MakeCanvas("Same", 5);
    MakeImage("SameImage", &same->transform(), {}, {100, 100});
    EXPECT_EQ(TopName(centre), "SameImage");
}

TEST_F(EventSystemTest, SkipsNonTargetsInactiveObjectsAndNonBlockingGroups) {
    Canvas* c = MakeCanvas("Canvas");
    MakeImage("Bottom", &c->transform(), {}, {500, 500});
    Image* noTarget = MakeImage("NoTarget", &c->transform(), {}, {400, 400});
    // This image and the ones below cover the centre and come after Bottom, so whichever was
    // wrongly kept would win the raycast.
    noTarget->raycastTarget = false;
    Image* hidden = MakeImage("Hidden", &c->transform(), {}, {300, 300});
    hidden->gameObject().SetActive(false);
    Image* disabled = MakeImage("Disabled", &c->transform(), {}, {300, 300});
    disabled->SetEnabled(false);
    GameObject* group = MakeRect("Group", &c->transform(), {}, {300, 300});
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    MakeImage("InGroup", &group->transform(), {}, {200, 200});
    harness.Frames(1);

    EXPECT_EQ(TopName(centre), "Bottom");
    // The count shows that the skipped images are left out altogether, not just sorted behind
    // Bottom.
    EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 1u);
}

TEST_F(EventSystemTest, MasksAndRotationShapeTheHitArea) {
    Canvas* c = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect("Viewport", &c->transform(), {}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    MakeImage("Inside", &viewport->transform(), {}, {600, 100});
    Image* turned = MakeImage("Turned", &c->transform(), {0, 400}, {400, 40});
    turned->transform().SetLocalRotation(90.0f);
    harness.Frames(1);

    // The mask spans x 440 to 640 and the image x 240 to 840. So x 630 hits, while x 740 is on the
    // image but cut off by the mask.
    EXPECT_EQ(TopName(centre + Vector2{90, 0}), "Inside");
    EXPECT_EQ(TopName(centre + Vector2{200, 0}), "");  // the image goes on, the mask does not
    // Turned by 90 degrees about (540, 1360), the bar covers x 520 to 560 and y 1160 to 1560. The
    // point (540, 1540) hits only because of the turn, and (720, 1360) would hit only without it.
    EXPECT_EQ(TopName(centre + Vector2{0, 400 + 180}), "Turned");
    EXPECT_EQ(TopName(centre + Vector2{180, 400}), "");
}

TEST_F(EventSystemTest, ClickGoesToTheButtonAboveTheHitGraphic) {
    Canvas* c = MakeCanvas("Canvas");
    Image* bg = MakeImage("ButtonImage", &c->transform(), {}, {300, 120});
    auto* button = bg->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.push_back([&] { ++clicks; });
    Image* icon = MakeImage("Icon", &bg->transform(), {0, 0}, {50, 50});  // child takes the hit
    (void)icon;
    harness.Frames(1);

    harness.Press(centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(bg->tint, button->pressedTint);
    harness.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // Releasing away from the button is no click; nor is a press on a disabled button.
    harness.Press(centre);
    harness.DragTo({100, 100}, 2);
    harness.Release();
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    harness.Press(centre);
    harness.Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragInsideAScrollListCancelsTheClick) {
    Canvas* c = MakeCanvas("Canvas");
    GameObject* view = MakeRect("View", &c->transform(), {}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content =
        MakeRect("Content", &view->transform(), {}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->content = &RectTransform::Of(*content);
    Image* item = MakeImage("Item", &content->transform(), {0, -150}, {300, 100});
    int clicks = 0;
    item->gameObject().AddComponent<Button>()->onClick.push_back([&] { ++clicks; });
    harness.Frames(1);

    Vector2 onItem = RectTransform::Of(item->gameObject()).screenRect().center();
    harness.Press(onItem);
    harness.DragTo(onItem + Vector2{0, 100}, 4);
    // The content has followed the pointer, so the release still happens over the item. The click
    // is lost because of the drag, not because the pointer left the button.
    harness.Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll->contentOffset(), 90.0f);
}

}  // namespace
}  // namespace qy::test
