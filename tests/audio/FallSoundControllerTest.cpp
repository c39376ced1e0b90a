#include "audio/FallSoundController.hpp"

#include <gtest/gtest.h>

#include "platform/loop/Time.hpp"
#include "tests/audio/AudioTestScene.hpp"

namespace qy {
namespace {

class FallSoundControllerTest : public ::testing::Test {
  protected:
    test::AudioTestScene scene{false};
    FallSoundControllerTest() {
        GameObject::Create("FallSoundController")->AddComponent<FallSoundController>();
        scene.harness.Frames(1);
    }
    std::vector<double> FallTimes() {
        std::vector<double> t;
        for (const auto& p : scene.device().PlayedNamed("fall")) t.push_back(p.time);
        return t;
    }
    // Bubbles reaching the drop height during the physics step of the next frame.
    void Drop(int bubbles) {
        for (int i = 0; i < bubbles; ++i) FallSoundController::AddSound();
    }
};

TEST_F(FallSoundControllerTest, ASingleBubbleSoundsAboutATenthOfASecondLater) {
    double dropped = Time::timeAsDouble();
    Drop(1);
    scene.harness.RunFor(0.5f);
    auto t = FallTimes();
    ASSERT_EQ(t.size(), 1u);
    // 0.04 s window, then the 0.06 s wait, each rounded up to whole frames.
    EXPECT_GE(t[0] - dropped, 0.1 - 1e-6);
    EXPECT_LE(t[0] - dropped, 0.1 + 2.0 / 60.0 + 1e-6);
}

TEST_F(FallSoundControllerTest, ABurstIsCappedSpacedAndFollowedByACoolDown) {
    const float dt = scene.harness.frameDelta();
    double first = Time::timeAsDouble();
    // Twelve bubbles within 0.04 s: six in each of two frames.
    Drop(6);
    scene.harness.Frames(1);
    Drop(6);
    scene.harness.Frames(1);

    // A thirteenth 0.2 s (12 frames) after the first: inside the cool-down.
    scene.harness.Frames(10);
    Drop(1);
    scene.harness.Frames(24);  // until 0.6 s after the first

    auto burst = FallTimes();
    ASSERT_EQ(burst.size(), 5u);
    EXPECT_LE(burst[0] - first, 0.06 + 2 * dt + 1e-6);
    for (std::size_t i = 1; i < burst.size(); ++i) {
        double gap = burst[i] - burst[i - 1];
        EXPECT_GE(gap, 0.06 - 1e-6) << i;
        EXPECT_LE(gap, 0.06 + dt + 1e-6) << i;
    }

    // One 0.6 s after the first starts a new burst of its own.
    double again = Time::timeAsDouble();
    ASSERT_GE(again - first, 0.6 - 1e-6);
    Drop(1);
    scene.harness.RunFor(0.3f);
    auto all = FallTimes();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_NEAR(all[5] - again, 0.1, 2 * dt);
}

TEST_F(FallSoundControllerTest, FewerThanFiveInTheWindowPlayThatMany) {
    Drop(3);
    scene.harness.RunFor(0.5f);
    EXPECT_EQ(FallTimes().size(), 3u);
}

TEST_F(FallSoundControllerTest, WithSoundOffTheBurstIsSilent) {
    SoundPlayer::SetSoundEnabled(false);
    Drop(12);
    scene.harness.RunFor(0.5f);
    EXPECT_TRUE(FallTimes().empty());
    EXPECT_EQ(scene.playersOut(), 0u);
}

}  // namespace
}  // namespace qy
