#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/ui/TrailRenderer.hpp"

namespace qy {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A trail is only drawn. A run that cannot draw (headless play) does not tick it; if such a
// run starts drawing, the trail starts afresh from where its object is, not with points that
// never aged.
TEST(TrailRendererTest, FramesThatCannotBeDrawnLeaveTrailsAloneUntilDrawingStartsAgain) {
    Engine engine;
    GameObject* shot = GameObject::Create("Shot");
    auto* trail = shot->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    auto fly = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            shot->transform().Translate({0.0f, 0.5f});
            engine.Frame(kFrame);
        }
    };
    fly(3);
    EXPECT_EQ(trail->positionCount(), 3);

    engine.SetDrawable(false);
    fly(30);  // half a second: every point would have aged out
    EXPECT_EQ(trail->positionCount(), 3);

    engine.SetDrawable(true);
    fly(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->points().front().position, shot->transform().position());
}

}  // namespace
}  // namespace qy
