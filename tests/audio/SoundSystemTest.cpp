/*
 * Exercises the sound system through the static SoundPlayer on a recording device: effects borrow
 * players from a pool and return them once their clip and a margin have passed, while music plays
 * on its own source. Time moves only when the harness runs frames, so return times can be
 * bracketed closely. The tests also cover the stored sound and music switches, stopping the
 * spinning sound, scene changes, pitch variation and clips that are still being made.
 */
#include "audio/SoundSystem.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "audio/SoundFx.hpp"
#include "platform/audio/ClipBaker.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "tests/audio/AudioTestScene.hpp"

namespace qy {
namespace {

// The names the game plays its effects by.
const std::vector<std::string> kGameSoundNames{"Shoot",
                                               "Bubble",
                                               "Energy",
                                               "return",
                                               "fall",
                                               "Explode",
                                               "Bomb",
                                               "BombHorizontal",
                                               "ColorBomb",
                                               "Ice",
                                               "Cloud",
                                               "Sticky",
                                               "Leaf",
                                               "Void",
                                               "Stone",
                                               "ReachedGoal",
                                               "StarProgressBar",
                                               "LevelComplete",
                                               "CoinsPopButton",
                                               "reward",
                                               "spining"};

// The scene is a member, so each test gets a fresh one, already initialised and one frame old,
// with music playing.
class SoundSystemTest : public ::testing::Test {
  protected:
    test::AudioTestScene scene;
    HeadlessAudioDevice& device() { return scene.device(); }
};

// The fallback of -1 is neither on nor off, so a missing key cannot pass for a stored value, here
// or in the later switch tests.
TEST_F(SoundSystemTest, SwitchesAreCreatedOnWhenAbsent) {
    EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), 1);
}

TEST_F(SoundSystemTest, EveryGameSoundNameHasAClip) {
    for (const auto& name : kGameSoundNames) {
        ClipRef clip = scene.system->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
}

TEST_F(SoundSystemTest, AnEffectPlaysOnAPooledPlayerThatReturnsAfterItsClip) {
    const float length = scene.system->Find("Bubble")->length();
    // The play is recorded and the player leaves the pool within this call, before another frame
    // runs.
    SoundPlayer::PlaySoundFx("Bubble");
    auto played = device().PlayedNamed("Bubble");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].source, "SoundFx");
    EXPECT_EQ(played[0].bus, AudioBus::Effects);
    EXPECT_EQ(scene.playersOut(), 1u);

    // Brackets the return: 0.03 s before it is due the player is still out, and 0.05 s later, 0.02
    // s past due, it is back. The slack allows for time moving in whole frames.
    scene.harness.RunFor(length + SoundFx::kReturnMargin - 0.03f);
    EXPECT_EQ(scene.playersOut(), 1u) << "still out just before length + 0.1 s";
    scene.harness.RunFor(0.05f);
    EXPECT_EQ(scene.playersOut(), 0u);
    EXPECT_EQ(scene.pool().createdCount(), 8u) << "no player was made beyond the pool";
}

// The pool starts with 8 players, so ten plays in one frame make it create two more. These are
// kept afterwards, which is why 10 are idle at the end.
TEST_F(SoundSystemTest, OverlappingEffectsTakeMorePlayersThanThePoolHeld) {
    for (int i = 0; i < 10; ++i) SoundPlayer::PlaySoundFx("Explode");
    EXPECT_EQ(device().PlayedNamed("Explode").size(), 10u);
    EXPECT_EQ(scene.playersOut(), 10u);
    scene.harness.RunFor(1.0f);
    EXPECT_EQ(scene.playersOut(), 0u);
    EXPECT_EQ(scene.pool().idleCount(), 10u);
}

TEST_F(SoundSystemTest, WithSoundOffNoEffectPlaysAndTheMusicGoesOn) {
    SoundPlayer::SetSoundEnabled(false);
    EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 0);
    // Drops the record of the music starting, so anything the device lists after this is an effect
    // that got past the switch.
    device().ClearRecord();
    for (const auto& name : kGameSoundNames) SoundPlayer::PlaySoundFx(name);
    scene.harness.Frames(2);
    EXPECT_TRUE(device().played().empty());
    EXPECT_EQ(scene.playersOut(), 0u);
    // Equal counts show that a silenced call leaves no player stranded outside the pool.
    EXPECT_EQ(scene.pool().idleCount(), scene.pool().createdCount());
    AudioSource* music = scene.music->Source();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute());

    SoundPlayer::SetSoundEnabled(true);
    SoundPlayer::PlaySoundFx("Shoot");
    EXPECT_EQ(device().PlayedNamed("Shoot").size(), 1u);
}

// The sound switch is consulted when an effect starts, so one already under way keeps its player
// and its voice.
TEST_F(SoundSystemTest, SwitchingSoundOffLetsPlayingEffectsFinish) {
    SoundPlayer::PlaySoundFx("LevelComplete");
    SoundPlayer::SetSoundEnabled(false);
    scene.harness.Frames(1);
    EXPECT_EQ(scene.playersOut(), 1u);
    EXPECT_EQ(device().playingCount(), 2u) << "the effect and the music";
}

// An unknown name has to leave both the device and the pool untouched, for stopping as well as for
// playing.
TEST_F(SoundSystemTest, UnknownNamesAreIgnored) {
    device().ClearRecord();
    SoundPlayer::PlaySoundFx("NoSuchSound");
    SoundPlayer::KillPlaySoundFx("NoSuchSound");
    SoundPlayer::PlaySoundFx("");
    SoundPlayer::PlaySoundFx("bubble");  // names are case-sensitive
    EXPECT_TRUE(device().played().empty());
    EXPECT_EQ(scene.playersOut(), 0u);
}

TEST_F(SoundSystemTest, TheSpinningSoundStopsByNameAtOnce) {
    SoundPlayer::PlaySoundFx("spining");
    ASSERT_NE(scene.system->spinningPlayer(), nullptr);
    // The source is fetched before the stop so that the same one can be examined after its player
    // has gone back to the pool.
    AudioSource* source = scene.system->spinningPlayer()->Source();
    scene.harness.RunFor(1.0f);
    ASSERT_TRUE(source->isPlaying());
    SoundPlayer::KillPlaySoundFx("spining");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(scene.playersOut(), 0u);
    // Its cancelled return does not fire later on a player that is playing something else.
    SoundPlayer::PlaySoundFx("Energy");
    scene.harness.RunFor(0.3f);
    EXPECT_EQ(scene.playersOut(), 1u);
}

// Asking to stop this effect by name is accepted but does nothing: its player stays out.
TEST_F(SoundSystemTest, OtherEffectsCannotBeStopped) {
    SoundPlayer::PlaySoundFx("LevelComplete");
    SoundPlayer::KillPlaySoundFx("LevelComplete");
    EXPECT_EQ(scene.playersOut(), 1u);
}

// The system must not trust a remembered spinning player once it has gone back to the pool,
// because that same player may by then be carrying another sound.
TEST(SoundSystemSpinning, StoppingTheWheelNeverCutsAPlayerReusedForAnotherSound) {
    // A short "spining" clip lets its player return and be taken again before the stop.
    test::GameHarness harness;
    GameObject* obj = GameObject::Create("SoundSystem");
    // The object stays inactive while it is put together, so the pool and system come to life only
    // after their size and clips are set.
    obj->SetActive(false);
    // With a single pooled player, the second sound is bound to reuse the one that played the
    // first.
    obj->AddComponent<SoundFxPool>()->InitialSize = 1;
    auto* system = obj->AddComponent<SoundSystem>();
    // At 44100 samples a second, 4410 samples last 0.1 s and 44100 last 1 s, so the first clip is
    // over well before the stop and the second is still sounding.
    system->Collections = {
        SoundCollection{"Test",
                        {AudioClip::Make("spining", 44100, 1, std::vector<float>(4410, 0.1f)),
                         AudioClip::Make("Bubble", 44100, 1, std::vector<float>(44100, 0.1f))}}};
    obj->SetActive(true);
    SoundPlayer::Initialize();
    harness.Frames(1);

    SoundPlayer::PlaySoundFx("spining");
    harness.RunFor(0.3f);  // 0.1 s clip + 0.1 s: back in the pool
    SoundPlayer::PlaySoundFx("Bubble");
    AudioSource* bubble = obj->transform().GetChild(0)->gameObject().GetComponent<AudioSource>();
    // Confirms that the pool's first child really is the reused player; otherwise the check after
    // the stop would look at the wrong source.
    ASSERT_EQ(bubble->clip()->name(), "Bubble");
    SoundPlayer::KillPlaySoundFx("spining");
    EXPECT_TRUE(bubble->isPlaying());
    EXPECT_EQ(system->pool()->idleCount(), 0u);
}

TEST_F(SoundSystemTest, MusicOffMutesAtOnceAndIsRememberedOnTheNextStart) {
    AudioSource* music = scene.music->Source();
    ASSERT_TRUE(music->isPlaying());
    auto musicVoice = device().PlayedNamed("Music");
    ASSERT_EQ(musicVoice.size(), 1u);
    EXPECT_EQ(musicVoice[0].bus, AudioBus::Music);
    EXPECT_TRUE(musicVoice[0].loop);

    SoundPlayer::SetMusicEnabled(false);
    EXPECT_TRUE(music->mute()) << "in the same frame";
    EXPECT_TRUE(music->isPlaying()) << "muted, not stopped";
    EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), 0);

    // Next start: the store is read back from its file and a new music player is made.
    PlayerPrefs::Close();
    // Reopening from the same folder makes the switch come from the saved file and not from values
    // held in memory.
    ASSERT_TRUE(PlayerPrefs::Open(scene.harness.dataDir())) << PlayerPrefs::Problem();
    GameObject::Destroy(&scene.music->gameObject());
    // The destroyed player has to be gone before a new one is created, which takes a frame. From
    // here on scene.music must not be used.
    scene.harness.Frames(1);
    ASSERT_EQ(BackgroundMusic::Current(), nullptr);
    BackgroundMusic* next = BackgroundMusic::Create();
    // Checked before any frame runs, so the stored switch has to be applied during creation and no
    // sound slips out first.
    EXPECT_TRUE(next->Source()->mute());
    scene.harness.Frames(1);
    EXPECT_TRUE(next->Source()->isPlaying());
    // No effect is played in this test, so the second voice can only belong to the new music
    // player.
    EXPECT_TRUE(device().IsMuted(2)) << "the second music voice starts muted";

    SoundPlayer::SetMusicEnabled(true);
    EXPECT_FALSE(next->Source()->mute());
    EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), 1);
}

TEST_F(SoundSystemTest, MusicPlaysOnAcrossSceneLoadsWhileEffectsBelongToTheScene) {
    Engine& engine = scene.harness.engine();
    // The next scene creates a sound system but no music, so music found after the load must be
    // the object that was carried over.
    engine.RegisterScene("Next", [](Engine&) { SoundSystem::CreateInScene(); });
    AudioSource* music = scene.music->Source();
    float before = music->time();
    engine.LoadScene("Next");
    scene.harness.Frames(2);
    ASSERT_EQ(BackgroundMusic::Current(), scene.music);
    EXPECT_TRUE(music->isPlaying());
    // A later playback position, along with the single recorded start below, shows that the track
    // went on and did not begin again.
    EXPECT_GT(music->time(), before);
    EXPECT_EQ(device().PlayedNamed("Music").size(), 1u) << "the track was not restarted";

    // Initialize has to be called again after a scene load so that SoundPlayer uses the new
    // scene's system. The old pointer is only compared, not followed.
    SoundPlayer::Initialize();
    ASSERT_NE(SoundPlayer::soundSystem(), nullptr);
    EXPECT_NE(SoundPlayer::soundSystem(), scene.system) << "the new scene's system";
    SoundPlayer::PlaySoundFx("reward");
    EXPECT_EQ(device().PlayedNamed("reward").size(), 1u);
}

// Pops and falls vary a little in pitch per play, so a cascade does not sound mechanical;
// other effects play as made. The variation comes from the seeded game generator.
std::vector<float> PitchesOf(const std::vector<std::string>& names) {
    // A fresh scene on each call restarts the generator, which makes two calls comparable. Leaving
    // out the music keeps its start from appearing among the recorded pitches.
    test::AudioTestScene scene(false);
    for (const auto& name : names) SoundPlayer::PlaySoundFx(name);
    std::vector<float> pitches;
    for (const auto& sound : scene.device().played()) pitches.push_back(sound.pitch);
    return pitches;
}

TEST(SoundPitch, PopsAndFallsVaryWithinFivePercentReproducibly) {
    const std::vector<std::string> names{"Bubble", "Bubble", "fall", "fall", "Bomb", "Click"};
    const std::vector<float> pitches = PitchesOf(names);
    ASSERT_EQ(pitches.size(), names.size());
    // The first four names are the varied ones. The last two must be exactly 1, with no rounding
    // allowance.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GE(pitches[i], 1.0f - SoundSystem::kPitchVariation) << names[i];
        EXPECT_LE(pitches[i], 1.0f + SoundSystem::kPitchVariation) << names[i];
    }
    EXPECT_NE(pitches[0], pitches[1]) << "two pops in a row differ";
    EXPECT_NE(pitches[2], pitches[3]) << "two falls in a row differ";
    EXPECT_EQ(pitches[4], 1.0f);
    EXPECT_EQ(pitches[5], 1.0f);
    EXPECT_EQ(PitchesOf(names), pitches) << "the same seed gives the same pitches";
}

TEST(SoundPitch, APlayerTakenForAPitchedPopReturnsWhenThePopEnds) {
    test::AudioTestScene scene(false);
    SoundPlayer::PlaySoundFx("Bubble");
    const float pitch = scene.device().played().at(0).pitch;
    // Pitch changes how long a clip sounds: at 1.05 a 1 s clip ends after about 0.95 s. The return
    // therefore has to be timed from the length divided by the pitch, not from the length alone.
    const float sounding = scene.system->Find("Bubble")->length() / pitch;
    scene.harness.RunFor(sounding + SoundFx::kReturnMargin - 0.02f);
    EXPECT_EQ(scene.playersOut(), 1u);
    scene.harness.RunFor(0.04f);
    EXPECT_EQ(scene.playersOut(), 0u);
}

TEST(SoundStillBeingMade, AnEffectWaitsForItsClipThenPlaysAndReturnsAfterIt) {
    test::AudioTestScene scene(false);
    // Clips are now made off the calling thread; otherwise the job below would wait on a gate that
    // this same thread has yet to open.
    ClipBaker::SetBackground(true);
    std::promise<void> open;
    // A shared future can be copied into the job, which a plain one cannot.
    std::shared_future<void> gate = open.get_future().share();
    ClipRef clip = ClipBaker::Bake("slow", 44100, 1, [gate] {
        gate.wait();
        return std::vector<float>(44100 / 5, 0.3f);  // 0.2 s
    });
    scene.system->PlaySoundFx(clip, false);
    // The play is recorded straight away, although the clip has no samples yet.
    EXPECT_EQ(scene.device().PlayedNamed("slow").size(), 1u);
    scene.harness.RunFor(0.5f);
    EXPECT_EQ(scene.playersOut(), 1u) << "far past the return margin, it waits for its clip";
    open.set_value();
    // Waiting here makes sure the clip is finished before simulated time moves on; without it the
    // timing below would depend on the speed of the worker thread.
    ClipBaker::WaitIdle();
    // Seen ready at the next look (every kPendingCheck), then out for the clip and margin.
    scene.harness.RunFor(0.2f + SoundFx::kReturnMargin - 0.02f);
    EXPECT_EQ(scene.playersOut(), 1u);
    // Adds one full check interval, since the clip may have become ready just after a look. The
    // player is then due back at the latest 0.2 s, the margin and one interval after the gate
    // opened, with 0.02 s to spare.
    scene.harness.RunFor(SoundFx::kPendingCheck + 0.04f);
    EXPECT_EQ(scene.playersOut(), 0u);
    // The setting is static and outlives this test, so it is put back for the tests that follow.
    ClipBaker::SetBackground(false);
}

// With no sound system in the scene, Initialize leaves a null system. Playing must then do
// nothing, while the switches are still written to the store, as they do not depend on it.
TEST(SoundPlayerWithoutSystem, EffectsAreSkippedAndSwitchesStillStored) {
    test::GameHarness harness;
    SoundPlayer::Initialize();
    EXPECT_EQ(SoundPlayer::soundSystem(), nullptr);
    SoundPlayer::PlaySoundFx("Shoot");
    SoundPlayer::SetMusicEnabled(false);
    SoundPlayer::SetSoundEnabled(false);
    EXPECT_EQ(PlayerPrefs::GetInt("music_enabled", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 0);
    EXPECT_TRUE(harness.engine().GetSystem<AudioSystem>().recording()->played().empty());
}

}  // namespace
}  // namespace qy
