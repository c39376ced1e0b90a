// The interface strip along the top of the screen lies over the board's upper rows (a tall
// board's row 0, the leaves above it, a board that grew a row at the bottom and scrolled up).
// While the player aims it fades out with the goal panel, so the top of the board can be seen.
#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "shooting/Shooter.hpp"
#include "tests/screens/game/GameSceneFixture.hpp"

namespace qy::test {
namespace {

TEST(TopStripTest, TheTopStripFadesOutWhileThePlayerAims) {
    GameSceneFixture scene(15);
    scene.SkipIntro();
    GameObject* strip = GameObject::Find("TopBar");
    ASSERT_NE(strip, nullptr);
    auto* group = strip->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    Shooter& shooter = *scene.screen->Shooter;
    Vector2 launcher = Camera::main()->WorldToScreenPoint(shooter.transform().position());
    scene.harness.Press(launcher + Vector2{0.0f, 60.0f});
    scene.harness.DragTo(shooter.ScreenPointForAngle(80.0f), 4);
    scene.harness.RunFor(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // A press below the launcher does not aim and leaves the strip as it is.
    scene.harness.Release();
    scene.harness.RunFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The goal panel comes back as it was: its backdrop translucent, every goal's picture whole
    // (the first one included, which once came back at the backdrop's alpha).
    GameObject* goals = GameObject::Find("GoalsBar");
    ASSERT_NE(goals, nullptr);
    ASSERT_GE(goals->transform().childCount(), 1);
    for (Transform* child : goals->transform().children()) {
        const bool backdrop = child->gameObject().name() == "Backdrop";
        for (Image* image : child->gameObject().GetComponentsInChildren<Image>(true)) {
            SCOPED_TRACE(image->gameObject().name());
            EXPECT_FLOAT_EQ(image->color.a, backdrop ? 0.625f : 1.0f);
        }
    }
    scene.harness.RunFor(2.0f);
    scene.harness.Press(launcher + Vector2{0.0f, -80.0f});
    scene.harness.RunFor(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    scene.harness.Release();
}

}  // namespace
}  // namespace qy::test
