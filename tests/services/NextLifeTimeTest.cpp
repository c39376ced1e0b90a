/*
 * Checks how the moment of the next life is turned into text, stored and read back, and pins the
 * names and defaults of the preference keys. A time point becomes a signed 64-bit count of 100 ns
 * ticks since year one, with its kind in the top two bits, written as decimal text. Reading goes
 * the other way and gives an empty optional for text that is no such date. The key tests compare
 * against literal strings, so a rename in PrefKeys fails here.
 */
#include "services/NextLifeTime.hpp"

#include <gtest/gtest.h>

#include "platform/debug/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

using namespace std::chrono;

// 2000-01-01 00:00:00 UTC is 630822816000000000 ticks after 0001-01-01; with the top bits
// 1 0 the stored number is that minus 2^63.
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t kY2kTicks = 630822816000000000;
// Adding INT64_MIN sets the top bit without overflow, because the tick count is positive and below
// 2^62. The result is -8592549220854775808, which is why stored dates read as negative numbers.
constexpr std::int64_t kY2kStored = kY2kTicks + INT64_MIN;
const NextLifeTime::TimePoint kY2k = sys_days{year{2000} / January / 1};

TEST(NextLifeTimeTest, EncodesTicksSinceYearOneWithTheLocalMark) {
    EXPECT_EQ(NextLifeTime::Encode(kY2k), kY2kStored);
    EXPECT_LT(NextLifeTime::Encode(kY2k), 0);
    EXPECT_EQ(NextLifeTime::ToText(kY2k), std::to_string(kY2kStored));
    EXPECT_EQ(NextLifeTime::Decode(kY2kStored), kY2k);
    // The same ticks marked as UTC name the same instant.
    EXPECT_EQ(NextLifeTime::Decode(kY2kTicks | (std::int64_t{1} << 62)), kY2k);
}

TEST(NextLifeTimeTest, RoundTripKeepsTheInstantTo100Nanoseconds) {
    const NextLifeTime::TimePoint instants[] = {
        kY2k + seconds(1800),
        sys_days{year{2026} / December / 23} + hours(9) + microseconds(1234567),
        NextLifeTime::TimePoint{}, time_point_cast<system_clock::duration>(system_clock::now())};
    for (auto t : instants) {
        auto back = NextLifeTime::FromText(NextLifeTime::ToText(t));
        ASSERT_TRUE(back.has_value());
        // The system clock may count finer than one tick, so the expected value is floored first:
        // 1234 ns comes back as 12 ticks, or 1200 ns.
        EXPECT_EQ(floor<Ticks>(t.time_since_epoch()), back->time_since_epoch());
    }
}

TEST(NextLifeTimeTest, TextsThatAreNotAStoredDateReadAsNothing) {
    // The whole text has to be one number in range: a leading space or trailing letter is refused,
    // and so are values just below the 64-bit minimum or above the maximum. The numbers that do
    // fit fail on their kind bits or on the range of the clock.
    for (const char* text : {"", "abc", "12x", " -8000", "-9223372036854775809",
                             "630822816000000000",    // no kind mark
                             "-1",                    // kind 1 1
                             "-6592549220854775808",  // year 1 ticks, far outside the clock
                             "99999999999999999999"}) {
        EXPECT_FALSE(NextLifeTime::FromText(text).has_value()) << text;
    }
}

TEST(NextLifeTimeTest, TheStoreRoundTripAndADamagedValue) {
    test::GameHarness harness;  // a fresh store in a temporary folder
    EXPECT_FALSE(NextLifeTime::Read().has_value());
    // One hour is 3600 s of 10,000,000 ticks each, hence the 36,000,000,000 added to the stored
    // number below.
    NextLifeTime::Write(kY2k + hours(1));
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::NextLifeTime.Name),
              std::to_string(kY2kStored + 36'000'000'000));
    EXPECT_EQ(NextLifeTime::Read(), kY2k + hours(1));
    PlayerPrefs::SetString(PrefKeys::NextLifeTime.Name, "tomorrow");
    Debug::ClearRecord();
    // A damaged value reads like a missing one, but it is logged with its key and text. Reading is
    // not relied on to remove it; Clear does that below.
    EXPECT_FALSE(NextLifeTime::Read().has_value());
    EXPECT_TRUE(Debug::Contains("next_life_time holds \"tomorrow\""));
    NextLifeTime::Clear();
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NextLifeTime.Name));
}

TEST(PrefKeysTest, NumberedKeysAndDefaults) {
    EXPECT_EQ(PrefKeys::LevelStars(12), "level_stars_12");
    EXPECT_EQ(PrefKeys::LevelScore(3), "level_score_3");
    EXPECT_EQ(PrefKeys::NumBoosters(0), "num_boosters_0");
    EXPECT_EQ(PrefKeys::AvailableColors(10), "available_colors_10");
    EXPECT_EQ(PrefKeys::ScrolledHeight.Name, "scrolled_height");
    EXPECT_EQ(PrefKeys::ScrolledHeight.Default, 0.0f);
    EXPECT_EQ(PrefKeys::NextLifeTime.Name, "next_life_time");
}

// Installed games hold these exact texts, the misspelt older keys included; a renamed key
// silently loses the player's progress.
TEST(PrefKeysTest, EveryIntegerKeyKeepsItsStoredNameAndDefault) {
    struct Case {
        IntPref key;
        const char* name;
        int defaultValue;
    };
    // Defaults are what a new player starts with, so they are pinned along with the names. They
    // are 0 except for LastClaimIndex, which starts at 7, and the sound and music switches, which
    // start on.
    const Case cases[] = {
        {PrefKeys::NextLevel, "next_level", 0},
        {PrefKeys::UnlockedNextLevel, "unlocked_next_level", 0},
        {PrefKeys::LastSelectedLevel, "last_selected_level", 0},
        {PrefKeys::NumAvailableColors, "num_available_colors", 0},
        {PrefKeys::NumCoins, "num_coins", 0},
        {PrefKeys::NumLives, "num_lives", 0},
        {PrefKeys::RewardedBooster1, "RewardedBooster_1", 0},
        {PrefKeys::RewardedBooster2, "RewardedBooster_2", 0},
        {PrefKeys::RewardedBooster3, "RewardedBooster_3", 0},
        {PrefKeys::LastClaimIndex, "LastClaimIndex", 7},
        {PrefKeys::LastClaimYear, "LsatClaimYear", 0},
        {PrefKeys::LastClaimMonth, "LsatClaimMonth", 0},
        {PrefKeys::LastClaimDay, "LsatClaimDay", 0},
        {PrefKeys::LastFreeSpinYear, "LsatFreeSpinYear", 0},
        {PrefKeys::LastFreeSpinMonth, "LsatFreeSpinMonth", 0},
        {PrefKeys::LastFreeSpinDay, "LsatFreeSpinDay", 0},
        {PrefKeys::WatchAdsNum, "WatchAdsNum", 0},
        {PrefKeys::PlayNumToShowEvaluate, "PlayNumToShowEvaluate", 0},
        {PrefKeys::HaveEvaluated, "HaveEvaluated", 0},
        {PrefKeys::SoundEnabled, "sound_enabled", 1},
        {PrefKeys::MusicEnabled, "music_enabled", 1},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(tc.key.Name, tc.name);
        EXPECT_EQ(tc.key.Default, tc.defaultValue) << tc.name;
    }
}

}  // namespace
}  // namespace qy
