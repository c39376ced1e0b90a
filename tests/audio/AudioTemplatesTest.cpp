/*
 * Parses a scene from JSON, instantiates it and runs one frame, then plays an effect and inspects
 * the music source to see that components made from content end up set up and working. The effect
 * goes through the static SoundPlayer, so Initialize has to come after the sound system exists.
 */
#include <gtest/gtest.h>

#include "audio/BackgroundMusic.hpp"
#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/content/Instantiate.hpp"
#include "screens/GameComponents.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// A scene written in content gets the same sound system and music as one built in code.
TEST(AudioTemplates, SoundObjectsWrittenInContentPlay) {
    test::GameHarness harness;
    GameComponents::RegisterAll();
    Template scene = Template::Parse(R"([
      {"name": "SoundSystem", "components": [
          {"type": "SoundFxPool", "InitialSize": 3}, {"type": "SoundSystem"}]},
      {"name": "BackgroundMusic", "components": [
          {"type": "AudioSource", "volume": 0.8}, {"type": "BackgroundMusic"}]}
    ])",
                                     "Scenes/SoundTest.json");
    ASSERT_TRUE(scene.ok()) << scene.error();
    ASSERT_EQ(InstantiateScene(scene).size(), 2u);
    SoundPlayer::Initialize();
    harness.Frames(1);

    auto* system = SoundPlayer::soundSystem();
    ASSERT_NE(system, nullptr);
    // The JSON lists no sound collections, so finding this name shows that the component supplied
    // its own.
    EXPECT_NE(system->Find("Shoot"), nullptr) << "the synthesised effects by default";
    SoundPlayer::PlaySoundFx("Shoot");
    auto& device = *harness.engine().GetSystem<AudioSystem>().recording();
    EXPECT_EQ(device.PlayedNamed("Shoot").size(), 1u);

    AudioSource* music = BackgroundMusic::Current()->Source();
    EXPECT_TRUE(music->isPlaying());
    // Loop and bus are not in the JSON, so they come from the music component, while the 0.8
    // volume below must survive that setup.
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->bus(), AudioBus::Music);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
}

}  // namespace
}  // namespace qy
