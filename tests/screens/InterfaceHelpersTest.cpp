/*
 * Tests three small interface helpers one by one: the conversion of a rectangle's centre to world
 * units, the two-picture toggle and the frame rate setter. Each test builds its few objects by
 * hand, without a template or a scene.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/CanvasUtils.hpp"
#include "screens/SetFps.hpp"
#include "screens/SpriteSwapper.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// On a 540x960 screen the 1080x1920 canvas is drawn at half size: the centre comes out in
// screen pixels, not canvas units.
TEST(CanvasUtilsTest, CentreOfARectIsInWorldUnitsOfItsCanvas) {
    test::GameHarness harness(test::GameHarness::Options{.screenWidth = 540, .screenHeight = 960});
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* widget = GameObject::Create("Widget", &canvasObj->transform());
    RectTransform& rect = RectTransform::Of(*widget);
    // With anchors and pivot in the lower left corner, anchoredPosition is simply that corner's
    // place on the canvas, which keeps the expected centre easy to work out.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = {100, 200};
    rect.sizeDelta = {300, 100};
    harness.Frames(1);
    Vector2 centre = CanvasUtils::CanvasToWorldPoint(rect);
    // The corner at 100 plus half the width of 300 is 250 canvas units, or 125 pixels at half
    // size. The height gives 200 + 50 = 250 and so 125 too.
    EXPECT_NEAR(centre.x, (100 + 150) * 0.5f, 0.01f);
    EXPECT_NEAR(centre.y, (200 + 50) * 0.5f, 0.01f);
}

TEST(SpriteSwapperTest, SwapsBetweenItsTwoPictures) {
    test::GameHarness harness;
    GameObject* obj = GameObject::Create("MusicToggle");
    auto* image = obj->AddComponent<Image>();
    image->SetSprite("icon_tick");
    auto* swapper = obj->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = "icon_tick";
    swapper->disabledSprite = "icon_cross";
    // The swapper was never given an image, so it must have found the one on its own object.
    EXPECT_EQ(swapper->image.get(), image);

    // SwapSprite turns to the other picture at each call, while SetEnabled picks one by its
    // argument.
    swapper->SwapSprite();
    EXPECT_EQ(image->sprite(), "icon_cross");
    swapper->SwapSprite();
    EXPECT_EQ(image->sprite(), "icon_tick");
    swapper->SetEnabled(false);
    EXPECT_EQ(image->sprite(), "icon_cross");
    swapper->SetEnabled(true);
    EXPECT_EQ(image->sprite(), "icon_tick");
}

TEST(SetFpsTest, SetsTheTargetFrameRateWhenItsSceneStarts) {
    test::GameHarness harness;
    auto* setter = GameObject::Create("Fps")->AddComponent<SetFps>();
    setter->Fps = 30;
    // Makes sure that 30 is not already the rate, which would let the check after the frame pass
    // without the setter doing anything.
    EXPECT_NE(harness.engine().targetFrameRate(), 30);
    harness.Frames(1);
    EXPECT_EQ(harness.engine().targetFrameRate(), 30);
}

}  // namespace
}  // namespace qy
