#pragma once

#include "audio/BackgroundMusic.hpp"
#include "audio/SoundFxPool.hpp"
#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// A scene with the game's sound system and music, as every screen has them, on the silent
// recording device.
struct AudioTestScene {
    GameHarness harness;
    SoundSystem* system = nullptr;
    BackgroundMusic* music = nullptr;

    explicit AudioTestScene(bool withMusic = true) {
        system = SoundSystem::CreateInScene();
        // A short stand-in for the track: these scenes test the switches, not the tune.
        if (withMusic)
            music = BackgroundMusic::Create(
                AudioClip::Make("Music", 44100, 2, std::vector<float>(2 * 44100 * 3, 0.05f)));
        SoundPlayer::Initialize();
        harness.Frames(1);  // Start: the pool fills, the music begins
    }

    HeadlessAudioDevice& device() { return *harness.engine().GetSystem<AudioSystem>().recording(); }
    SoundFxPool& pool() { return *system->pool(); }
    // Players out of the pool right now.
    std::size_t playersOut() { return pool().createdCount() - pool().idleCount(); }
};

}  // namespace qy::test
