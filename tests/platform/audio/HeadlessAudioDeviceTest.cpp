/*
 * Drives the device from a clock variable the test sets by hand, so whether a voice still plays
 * follows from exact numbers instead of real waiting. It also checks which plays enter the record.
 */
#include "platform/audio/HeadlessAudioDevice.hpp"

#include <gtest/gtest.h>

namespace qy {
namespace {

// At 1000 mono frames per second, 0.5 seconds becomes 500 samples.
ClipRef Clip(std::string name, float seconds) {
    return AudioClip::Make(std::move(name), 1000, 1,
                           std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f));
}

TEST(HeadlessAudioDevice, PlaysForTheClipLengthOfGameTimeAndRecords) {
    double now = 10.0;
    HeadlessAudioDevice device([&] { return now; });
    auto shot = device.Play(Clip("Shoot", 0.5f), VoiceSettings{}, "SoundFx");
    auto music =
        device.Play(Clip("Music", 2.0f), VoiceSettings{.bus = AudioBus::Music, .loop = true},
                    "BackgroundMusic");
    now = 10.4;
    EXPECT_TRUE(device.IsPlaying(shot));
    EXPECT_NEAR(device.PlaybackTime(shot), 0.4, 1e-9);
    // The end is exclusive: started at 10.0 with 0.5 seconds of sound, the voice is already over
    // at exactly 10.5.
    now = 10.5;
    EXPECT_FALSE(device.IsPlaying(shot));
    now = 15.0;
    EXPECT_TRUE(device.IsPlaying(music));
    // 5 seconds have passed since 10.0, and 5.0 modulo the 2.0 second length is 1.0.
    EXPECT_NEAR(device.PlaybackTime(music), 1.0, 1e-9) << "a loop's time wraps";

    // The record keeps the shot although its voice ended long ago.
    ASSERT_EQ(device.played().size(), 2u);
    EXPECT_EQ(device.played()[0].clip, "Shoot");
    EXPECT_EQ(device.played()[0].source, "SoundFx");
    EXPECT_DOUBLE_EQ(device.played()[0].time, 10.0);
    EXPECT_EQ(device.played()[1].bus, AudioBus::Music);
    EXPECT_EQ(device.PlayedNamed("Music").size(), 1u);

    device.SetMuted(music, true);
    EXPECT_TRUE(device.IsMuted(music));
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_EQ(device.playingCount(), 0u);
}

TEST(HeadlessAudioDevice, EmptyClipsAreNotPlayed) {
    HeadlessAudioDevice device([] { return 0.0; });
    EXPECT_EQ(device.Play(nullptr, VoiceSettings{}, "x"), 0u);
    EXPECT_EQ(device.Play(AudioClip::Make("empty", 44100, 1, {}), VoiceSettings{}, "x"), 0u);
    EXPECT_TRUE(device.played().empty());
}

}  // namespace
}  // namespace qy
