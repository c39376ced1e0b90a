#include "platform/sdl/SdlAudioDevice.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/debug/Debug.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// SDL's "dummy" audio driver consumes sound on its own thread without a sound card, so the
// real device path runs in CI too.
TEST(SdlAudioDevice, FeedsTheSoundCardFromTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->outputRate(), 0);
    // The driver thread may already have pulled silence before the voice starts (on a busy
    // machine, a good deal of it), so count from the moment the voice is handed over.
    const auto before = device->framesRendered();
    auto voice = device->Play(AudioClip::Make("tone", 44100, 1, std::vector<float>(44100, 0.2f)),
                              VoiceSettings{.loop = true}, "test");
    // Wait (bounded) for the driver thread to pull some audio with the voice in it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((device->framesRendered() < before + 2048 || device->PlaybackTime(voice) <= 0.0) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(device->framesRendered(), before + 2048u);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_GT(device->PlaybackTime(voice), 0.0);
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioDevice, WithoutASoundCardTheGamePlaysSilentlyAndSaysSoOnce) {
    test::GameHarness harness;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice::Install(harness.engine(), false);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(harness.engine().GetSystem<AudioSystem>().recording(), nullptr);
    int lines = 0;
    for (const auto& line : Debug::Lines())
        if (line.find("no sound") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(SdlAudioDevice, MuteChoosesTheSilentDevice) {
    test::GameHarness harness;
    SdlAudioDevice::Install(harness.engine(), true);
    EXPECT_NE(harness.engine().GetSystem<AudioSystem>().recording(), nullptr);
}

}  // namespace
}  // namespace qy
