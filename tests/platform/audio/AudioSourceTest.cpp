/*
 * Checks AudioSource against a device that records voices. The fixture puts a source on an object
 * named Speaker, the tests step time through the harness, and the results are read both from the
 * source and from the device, so the two views must agree.
 */
#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/core/GameObject.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// Fills a mono clip with a constant 0.1; 0.5 seconds gives 22050 frames.
ClipRef Clip(std::string name, float seconds) {
    return AudioClip::Make(std::move(name), 44100, 1,
                           std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // Built anew for each test, so voice numbers and the list of played clips start over.
    test::GameHarness harness;
    HeadlessAudioDevice& device() { return *harness.engine().GetSystem<AudioSystem>().recording(); }
    AudioSource* MakeSource(ClipRef clip) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
};

TEST_F(AudioSourceTest, PlaysForItsClipLengthAndStops) {
    AudioSource* source = MakeSource(Clip("Chime", 0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    harness.RunFor(0.25f);
    EXPECT_NEAR(source->time(), 0.25f, 0.02f);
    // This makes 0.55 s in all, just past the end of the 0.5 s clip.
    harness.RunFor(0.3f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop ends the voice but does not erase its record, so both Play calls are counted.
    EXPECT_EQ(device().PlayedNamed("Chime").size(), 2u);
    EXPECT_EQ(device().played().back().source, "Speaker");
}

TEST_F(AudioSourceTest, MuteAndVolumeApplyToWhatIsSounding) {
    AudioSource* source = MakeSource(Clip("Loop", 1.0f));
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(device().played().size(), 1u);
    source->SetMute(true);
    source->SetVolume(0.3f);
    // Voices are numbered from 1 on a fresh device.
    EXPECT_TRUE(device().IsMuted(1));
    EXPECT_FLOAT_EQ(device().VolumeOf(1), 0.3f);
    // Two and a half passes of the 1 s clip, so the loop has to wrap while muted.
    harness.RunFor(2.5f);
    EXPECT_TRUE(source->isPlaying()) << "a loop keeps playing while muted";
}

TEST_F(AudioSourceTest, OneShotsLayerAndDisablingStopsEverything) {
    AudioSource* source = MakeSource(Clip("Music", 5.0f));
    source->Play();
    source->PlayOneShot(Clip("Pop", 0.1f));
    source->PlayOneShot(Clip("Pop", 0.1f));
    // The two shots share a name, yet neither replaces the other or the main clip.
    EXPECT_EQ(device().playingCount(), 3u);
    source->gameObject().SetActive(false);
    EXPECT_EQ(device().playingCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingThePlayerStopsIt) {
    AudioSource* source = MakeSource(Clip("Music", 5.0f));
    source->Play();
    GameObject::Destroy(&source->gameObject());
    // Runs a frame so that the destruction has taken effect before the device is asked.
    harness.Frames(1);
    EXPECT_EQ(device().playingCount(), 0u);
}

}  // namespace
}  // namespace qy
