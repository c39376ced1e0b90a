/*
 * Checks how lives are lost, earned over time and refilled, with the count and the due time of the
 * next life kept in PlayerPrefs. Most tests put a state in the store, move the pinned clock, and
 * then create a CheckForFreeLives component, which catches up with the store as it is created. The
 * order matters: the state has to be stored before the component exists, or CheckLives has to be
 * called afterwards. The numbers assume at most 5 lives and one new life every 1800 seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "economy/CheckForFreeLives.hpp"
#include "economy/CoinsSystem.hpp"
#include "economy/LivesSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Clock.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/NextLifeTime.hpp"
#include "services/PrefKeys.hpp"
#include "tests/economy/EconomyFixture.hpp"

namespace qy {
namespace {

using namespace std::chrono;

class LivesTest : public test::EconomyFixture {
  protected:
    CheckForFreeLives* MakeChecker() {
        GameObject* object = h.engine().CreateObject("Lives");
        return object->AddComponent<CheckForFreeLives>(config);
    }
    // The due time is stored as a point in time, not as a remaining span, so moving the clock
    // afterwards uses up the countdown.
    static void Store(int lives, seconds dueIn) {
        PlayerPrefs::SetInt(PrefKeys::NumLives.Name, lives);
        NextLifeTime::Write(Clock::Now() + dueIn);
    }
    static int StoredLives() { return PlayerPrefs::GetInt(PrefKeys::NumLives.Name, -1); }
};

struct AwayCase {
    const char* name;
    int lives;
    seconds dueIn;  // left on the countdown when the game closed
    seconds away;
    int livesAfter;
    bool counting;
    // Compared only when counting is true; the cases that end with full lives leave it empty.
    seconds leftAfter;
};

class LivesAwayTest : public LivesTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LivesAwayTest, LivesEarnedWhileClosedAreAddedAndTheCountdownResumes) {
    const AwayCase& c = GetParam();
    Store(c.lives, c.dueIn);
    Clock::Advance(c.away);
    CheckForFreeLives* checker = MakeChecker();
    EXPECT_EQ(StoredLives(), c.livesAfter);
    EXPECT_EQ(checker->isRunningCountdown, c.counting);
    if (c.counting) {
        EXPECT_EQ(checker->timeSpan, c.leftAfter);
        EXPECT_EQ(NextLifeTime::Read(), Clock::Now() + c.leftAfter);
    }
}

// In the capped case lives fall due at 10, 40 and 70 minutes, which takes 2 to 5, and the rest of
// the three hours earns nothing. A life due exactly now counts as earned. With the clock set back,
// the 72 hours left are cut to one interval of 1800 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivesAwayTest,
    ::testing::Values(
        // 10 minutes left, away 65: one life at 10 min, one more at 40, 5 min to the next.
        AwayCase{"Away65Minutes", 2, minutes(10), minutes(65), 4, true, minutes(5)},
        AwayCase{"Away3HoursCapped", 2, minutes(10), hours(3), 5, false, {}},
        AwayCase{"BackBeforeTheNextLife", 2, minutes(10), minutes(4), 2, true, minutes(6)},
        AwayCase{"LastLifeExactlyDue", 4, minutes(10), minutes(10), 5, false, {}},
        // The phone's clock went back three days: the life is still only one interval away.
        AwayCase{"ClockSetBack", 2, hours(72), seconds(0), 2, true, seconds(1800)},
        AwayCase{"FullLivesNeedNoCountdown", 5, minutes(10), hours(1), 5, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesTest, AFreshInstallStartsWithFullLivesAndNoCountdown) {
    CheckForFreeLives* checker = MakeChecker();
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_FALSE(checker->isRunningCountdown);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::NextLifeTime.Name));
}

TEST_F(LivesTest, ShortLivesWithoutADueTimeStartAFreshCountdown) {
    PlayerPrefs::SetInt(PrefKeys::NumLives.Name, 3);
    // A due time that cannot be read is treated like a missing one: no life is granted and a full
    // interval starts from now.
    PlayerPrefs::SetString(PrefKeys::NextLifeTime.Name, "not a time");
    CheckForFreeLives* checker = MakeChecker();
    EXPECT_TRUE(checker->isRunningCountdown);
    EXPECT_EQ(checker->timeSpan, seconds(1800));
    EXPECT_EQ(NextLifeTime::Read(), Clock::Now() + seconds(1800));
}

TEST_F(LivesTest, StoredLivesOutsideTheRangeOrNotANumberReadSafely) {
    struct Case {
        const char* text;
        int stored;
        int read;
    };
    // Numbers are pulled into the range 0 to 5, so 9 reads as 5 and -3 as 0. Text that is no
    // number reads as full lives.
    for (Case c : {Case{nullptr, 9, 5}, Case{nullptr, -3, 0}, Case{"five", 0, 5}}) {
        if (c.text)
            PlayerPrefs::SetString(PrefKeys::NumLives.Name, c.text);
        else
            PlayerPrefs::SetInt(PrefKeys::NumLives.Name, c.stored);
        EXPECT_EQ(LivesSystem::Lives(config), c.read) << c.stored;
        // Adding a life to a full count must not push it past 5.
        LivesSystem::Shared().AddLife(config);
        EXPECT_LE(LivesSystem::Lives(config), 5);
    }
    EXPECT_TRUE(Debug::Contains("\"num_lives\" is not a whole number"));
}

TEST_F(LivesTest, TheCountdownTicksEverySecondAndAddsALifeWhenItRunsOut) {
    Store(3, seconds(2));
    CheckForFreeLives* checker = MakeChecker();
    std::vector<long long> shown;
    std::vector<int> finished;
    int id = checker->Subscribe([&](seconds left, int) { shown.push_back(left.count()); },
                                [&](int lives) { finished.push_back(lives); });
    EXPECT_EQ(shown, (std::vector<long long>{2}));  // told at once
    // The extra 0.2 seconds make sure that the second tick falls inside the run.
    h.RunFor(2.2f);
    EXPECT_EQ(StoredLives(), 4);
    // Still short of the maximum: the next full interval runs.
    EXPECT_TRUE(checker->isRunningCountdown);
    EXPECT_EQ(checker->timeSpan, seconds(1800));
    // The 0 is shown before the new interval, so a listener sees the countdown reach its end and
    // then jump to 1800.
    EXPECT_EQ(shown, (std::vector<long long>{2, 1, 0, 1800}));
    // The finish callback gets 3, the count before the new life, while the store already ends at
    // 4.
    EXPECT_EQ(finished, (std::vector<int>{3}));
    checker->Unsubscribe(id);

    Store(4, seconds(1));
    // The component already exists, so it has to be told to read the newly stored state.
    checker->CheckLives();
    h.RunFor(1.2f);
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_FALSE(checker->isRunningCountdown);
}

TEST_F(LivesTest, ReturningFromTheBackgroundCatchesUpButGoingThereDoesNothing) {
    Store(1, minutes(30));
    CheckForFreeLives* checker = MakeChecker();
    // Over 95 minutes, lives fall due at 30, 60 and 90, which takes 1 to 4. The next is due at
    // 120, leaving 25 minutes.
    Clock::Advance(minutes(95));  // the frames stop while the phone sleeps
    h.engine().NotifyPause(true);
    EXPECT_EQ(StoredLives(), 1);
    h.engine().NotifyPause(false);
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_EQ(checker->timeSpan, minutes(25));
}

TEST_F(LivesTest, LosingALifeStartsTheCountdownOnlyOnce) {
    CheckForFreeLives* checker = MakeChecker();
    checker->RemoveLife();
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_EQ(checker->timeSpan, seconds(1800));
    Clock::Advance(seconds(100));
    // No frames run in this test, so the countdown is moved on by hand to match the 100 seconds
    // the clock advanced. A restart would show up as 1800.
    checker->timeSpan = seconds(1700);
    checker->RemoveLife();
    EXPECT_EQ(StoredLives(), 3);
    EXPECT_EQ(checker->timeSpan, seconds(1700));  // the running countdown goes on
    // Six removals from 3 lives go past the bottom on purpose; the count stays at 0.
    for (int i = 0; i < 6; ++i) checker->RemoveLife();
    EXPECT_EQ(StoredLives(), 0);
}

TEST_F(LivesTest, QuittingDuringALevelCostsALifeAndFromTheMapNothing) {
    MakeChecker();
    h.engine().NotifyQuit();
    EXPECT_EQ(StoredLives(), 5);
    // An object named GameScreen is what marks a level as being played, so the same quit notice
    // now costs a life.
    h.engine().CreateObject("GameScreen");
    h.engine().NotifyQuit();
    EXPECT_EQ(StoredLives(), 4);
}

TEST_F(LivesTest, ARefillSpendsItsCostAndStopsTheCountdown) {
    Store(1, minutes(12));
    // Exactly the refill cost, so the balance ends at 0. The refill goes straight from 1 to 5
    // lives and calls the finish callback once, with 5.
    PlayerPrefs::SetInt(PrefKeys::NumCoins.Name, 600);
    CheckForFreeLives* checker = MakeChecker();
    std::vector<int> finished;
    checker->Subscribe({}, [&](int lives) { finished.push_back(lives); });
    checker->RefillLives();
    EXPECT_EQ(StoredLives(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::NumCoins.Name), 0);
    EXPECT_FALSE(checker->isRunningCountdown);
    EXPECT_EQ(finished, (std::vector<int>{5}));
}

TEST(LivesCountdownTextTest, MinutesAndSecondsWithoutHours) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // Whole hours are dropped: 3725 seconds is 1 hour, 2 minutes and 5 seconds and shows the same
    // text as 125. Negative spans show as zero.
    for (Case c : {Case{125, "02:05"}, Case{3725, "02:05"}, Case{0, "00:00"}, Case{59, "00:59"},
                   Case{1800, "30:00"}, Case{-4, "00:00"}})
        EXPECT_EQ(LivesCountdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace qy
