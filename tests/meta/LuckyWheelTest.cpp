#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/BackgroundMusic.hpp"
#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "meta/SpinPopup.hpp"
#include "meta/SpinRewardPopup.hpp"
#include "meta/WheelMotion.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/math/Random.hpp"
#include "services/ADManager.hpp"
#include "services/VideoAdEnum.hpp"
#include "tests/meta/RewardsFixture.hpp"

namespace qy {
namespace {

using test::Booster;
using test::Coins;
using test::FindPopup;
using test::PinnedDate;
using test::Stored;

SpinPopup* OpenWheel(test::GameHarness& h) {
    LevelScreen& map = test::OpenMap(h);
    map.OpenSpin();
    h.RunFor(0.5f);
    return FindPopup<SpinPopup>("SpinPopup");
}

// Runs until the wheel stops (a spin lasts well under 15 s).
void RunUntilStopped(test::GameHarness& h, SpinPopup& wheel) {
    for (int i = 0; i < 15 * 60 && wheel.Spining; ++i) h.Frames(1);
}

bool Shown(const Ref<GameObject>& obj) {
    GameObject* o = obj.get();
    return o && o->activeSelf();
}

void CloseRewardPopup(test::GameHarness& h) {
    if (auto* reward = FindPopup<SpinRewardPopup>("SpinRewardPopup")) reward->Close();
    h.RunFor(0.7f);
}

// One free spin per calendar day: the free button on a new day only, the video button
// otherwise; a clock set back gives no second free spin.
TEST(LuckyWheelTest, OneFreeSpinPerCalendarDay) {
    test::GameHarness h;
    PinnedDate today(2026, 12, 23);
    SpinPopup* wheel = OpenWheel(h);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(Shown(wheel->FreeButton));
    EXPECT_FALSE(Shown(wheel->WatchBtn));

    ASSERT_TRUE(h.TapObject("FreeButton"));
    h.RunFor(0.3f);
    EXPECT_TRUE(wheel->Spining);
    EXPECT_FALSE(Shown(wheel->FreeButton));
    EXPECT_TRUE(Shown(wheel->WatchBtn));
    EXPECT_EQ(Stored(PrefKeys::LastFreeSpinYear), 2026);
    EXPECT_EQ(Stored(PrefKeys::LastFreeSpinMonth), 12);
    EXPECT_EQ(Stored(PrefKeys::LastFreeSpinDay), 23);
    wheel->Close();
    EXPECT_FALSE(wheel->isClosing()) << "the wheel cannot be closed while it turns";
    RunUntilStopped(h, *wheel);
    EXPECT_FALSE(wheel->Spining);
    h.RunFor(0.5f);
    EXPECT_NE(FindPopup<SpinRewardPopup>("SpinRewardPopup"), nullptr);
    CloseRewardPopup(h);
    wheel->Close();
    h.RunFor(0.7f);

    struct Case {
        int year, month, day;
        bool free;
    };
    for (Case c : {Case{2026, 12, 23, false}, Case{2026, 12, 22, false}, Case{2025, 12, 31, false},
                   Case{2026, 12, 24, true}, Case{2027, 1, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month) + "/" +
                     std::to_string(c.day));
        PinnedDate::Set(c.year, c.month, c.day);
        wheel = OpenWheel(h);
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(Shown(wheel->FreeButton), c.free);
        EXPECT_EQ(Shown(wheel->WatchBtn), !c.free);
        if (!c.free) {
            wheel->OnFreeButtonPressed();
            EXPECT_FALSE(wheel->Spining) << "no free spin behind the button's back";
        }
    }
}

// The video spin turns the wheel only once a video has paid out for the wheel: not for a
// video closed early, not for another popup's video.
TEST(LuckyWheelTest, AVideoSpinOnlyAfterAWatchedVideo) {
    test::GameHarness h;
    PinnedDate today(2026, 12, 23);
    test::SetInt(PrefKeys::LastFreeSpinYear, 2026);
    test::SetInt(PrefKeys::LastFreeSpinMonth, 12);
    test::SetInt(PrefKeys::LastFreeSpinDay, 23);
    SpinPopup* wheel = OpenWheel(h);
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(Shown(wheel->WatchBtn));

    h.ads().rewardedReady = false;
    ASSERT_TRUE(h.TapObject("WatchButton"));
    h.RunFor(1.0f);
    EXPECT_FALSE(wheel->Spining) << "no video ready";

    h.ads().rewardedReady = true;
    ASSERT_TRUE(h.TapObject("WatchButton"));
    h.RunFor(0.3f);
    h.ads().CloseRewardedEarly();
    h.RunFor(1.0f);
    EXPECT_FALSE(wheel->Spining) << "closed early";

    ADManager* ads = ADManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowRewardVideo(EntryPoint(VideoAdEnum::FreeCoinsPopup));
    h.ads().WatchRewardedToEnd();
    h.RunFor(1.0f);
    EXPECT_FALSE(wheel->Spining) << "the free-coins popup's video";

    ASSERT_TRUE(h.TapObject("WatchButton"));
    h.RunFor(0.3f);
    h.ads().WatchRewardedToEnd();
    h.RunFor(0.6f);
    EXPECT_TRUE(wheel->Spining);
    EXPECT_EQ(Stored(PrefKeys::LastFreeSpinDay), 23);
}

// The segment paid is the one whose marker ends nearest the pointer, at the angle the wheel
// has turned through frame by frame from its drawn top speed and hold time; the reward popup
// pays that segment's prize. Checked over many seeds, so every part of the wheel comes up.
TEST(LuckyWheelTest, ThePaidSegmentIsTheOneNearestThePointer) {
    test::GameHarness h;
    PinnedDate today(2026, 12, 23);
    SpinPopup* wheel = OpenWheel(h);
    ASSERT_NE(wheel, nullptr);
    Transform& table = wheel->SpinTable->transform();
    std::vector<Vector2> local;
    for (const auto& m : wheel->allreward) local.push_back(m->transform().localPosition());
    ASSERT_EQ(local.size(), 8u);
    const Vector2 centre = table.position();
    const Vector2 pointer = wheel->arrow->transform().position();
    const float scale = table.lossyScale().x;

    std::vector<int> wins(8, 0);
    h.ads().rewardedReady = true;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        table.SetLocalRotation(0.0f);
        Random::InitState(seed);
        const int coins = Coins();
        const int boosters = Booster(1) + Booster(2) + Booster(3);
        if (ADManager* ads = ADManager::Instance())
            ads->ShowRewardVideo(EntryPoint(VideoAdEnum::SpinPopup));
        h.ads().WatchRewardedToEnd();
        h.RunFor(0.6f);
        ASSERT_TRUE(wheel->Spining);
        const WheelMotion drawn(wheel->motion()->topSpeed(), wheel->motion()->holdTime());
        RunUntilStopped(h, *wheel);
        ASSERT_FALSE(wheel->Spining);

        const float turned = table.localRotation();
        EXPECT_NEAR(turned,
                    WheelMotion::TotalTurn(drawn.topSpeed(), drawn.holdTime(), h.frameDelta()),
                    0.05f);
        std::vector<Vector2> markers;
        for (Vector2 p : local) markers.push_back(TurnedMarker(centre, p * scale, turned));
        const int nearest = NearestMarker(markers, pointer);
        EXPECT_EQ(wheel->lastWinner(), std::to_string(nearest + 1));
        wins[static_cast<size_t>(nearest)]++;

        h.RunFor(0.5f);
        const SpinRewardPopup::Prize* prize = SpinRewardPopup::PrizeOf(wheel->lastWinner());
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(Coins(), coins + prize->coins);
        EXPECT_EQ(Booster(1) + Booster(2) + Booster(3), boosters + (prize->booster ? 1 : 0));
        if (prize->booster == 2) {
            auto* reward = FindPopup<SpinRewardPopup>("SpinRewardPopup");
            ASSERT_NE(reward, nullptr);
            EXPECT_EQ(reward->numText->text, "X1");
        }
        CloseRewardPopup(h);
    }
    for (int k = 0; k < 8; ++k) EXPECT_GT(wins[static_cast<size_t>(k)], 0) << "segment " << k + 1;
}

// On equal distances the later marker wins; the nearest one otherwise, wherever it is in
// the list.
TEST(LuckyWheelTest, NearestMarkerPrefersTheLaterOnATie) {
    struct Case {
        std::vector<Vector2> markers;
        Vector2 pointer;
        int expected;
    };
    const Case cases[] = {
        {{{0, 10}, {10, 0}, {0, -10}}, {0, 0}, 2},
        {{{0, 10}, {0, 10}}, {0, 12}, 1},
        {{{0, 9}, {10, 0}, {0, -10}}, {0, 0}, 0},
        {{{5, 5}, {0, 1}, {3, 3}}, {0, 0}, 1},
        {{}, {0, 0}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestMarker(c.markers, c.pointer), c.expected);
}

// With sound on the wheel's sound plays alone: the music player is muted while it turns and
// plays again after, and the stored music switch stays the player's own all the while. With
// sound off the music keeps playing.
TEST(LuckyWheelTest, TheMusicComesBackAndItsSwitchIsNeverTouched) {
    struct Case {
        bool sound;
        bool music;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", music " +
                     (c.music ? "on" : "off"));
        test::GameHarness h;
        PinnedDate today(2026, 12, 23);
        test::SetInt(PrefKeys::SoundEnabled, c.sound ? 1 : 0);
        test::SetInt(PrefKeys::MusicEnabled, c.music ? 1 : 0);
        SpinPopup* wheel = OpenWheel(h);
        ASSERT_NE(wheel, nullptr);
        BackgroundMusic* music = BackgroundMusic::Current();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->Source()->mute(), !c.music);

        wheel->OnFreeButtonPressed();
        h.RunFor(1.0f);
        ASSERT_TRUE(wheel->Spining);
        EXPECT_EQ(music->Source()->mute(), c.sound || !c.music);
        EXPECT_EQ(Stored(PrefKeys::MusicEnabled), c.music ? 1 : 0);
        if (c.sound) {
            ASSERT_NE(SoundPlayer::soundSystem(), nullptr);
            EXPECT_NE(SoundPlayer::soundSystem()->spinningPlayer(), nullptr);
        }

        RunUntilStopped(h, *wheel);
        EXPECT_EQ(music->Source()->mute(), !c.music);
        EXPECT_EQ(Stored(PrefKeys::MusicEnabled), c.music ? 1 : 0);
        if (SoundPlayer::soundSystem()) {
            EXPECT_EQ(SoundPlayer::soundSystem()->spinningPlayer(), nullptr);
        }
    }
}

// A game killed while the wheel turns keeps the player's music: a child process spins the
// wheel and is killed mid-spin; the next start on its store plays the music.
TEST(LuckyWheelTest, AKillMidSpinKeepsTheMusic) {
    namespace fs = std::filesystem;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        test::GameHarness h;
        test::SetInt(PrefKeys::SoundEnabled, 1);
        test::SetInt(PrefKeys::MusicEnabled, 1);
        SpinPopup* wheel = OpenWheel(h);
        if (!wheel) _exit(3);
        wheel->OnFreeButtonPressed();
        h.RunFor(1.0f);
        if (!wheel->Spining) _exit(4);
        // Tells the parent where its store is, then turns on until it is killed.
        const std::string dir = h.dataDir().string() + "\n";
        if (write(fds[1], dir.data(), dir.size()) != static_cast<ssize_t>(dir.size())) _exit(5);
        for (;;) h.Frames(1);
    }
    close(fds[1]);
    std::string dir;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') dir.push_back(c);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;
    ASSERT_FALSE(dir.empty());

    // The next start of the game on the killed one's store.
    test::GameHarness h;
    PlayerPrefs::Close();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::copy(entry.path(), h.dataDir() / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(PlayerPrefs::Open(h.dataDir()));
    EXPECT_EQ(Stored(PrefKeys::MusicEnabled), 1);
    test::OpenMap(h);
    BackgroundMusic* music = BackgroundMusic::Current();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->Source()->mute());
}

}  // namespace
}  // namespace qy
