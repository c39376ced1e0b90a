/*
 * Checks the key-value store against a real SQLite file in a temporary folder: values, deletion,
 * kinds, damage, crashes and storage that cannot be written. PlayerPrefs and the Debug record are
 * process-wide, so the fixture closes the one and clears the other before a test starts. A typical
 * test opens the store, writes, goes through Reopen so that reads come from the file, and then
 * compares. The damage tests run the same three checks over several ways of spoiling the file.
 * Tests that need a kill, a resource limit or another user do that part in a child.
 */
#include "platform/store/PlayerPrefs.hpp"
#include "tests/support/BuildPaths.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "platform/debug/Debug.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_prefs_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Drops whatever an earlier test left in the process-wide store, in memory or open, before
        // this test's own folder is used.
        PlayerPrefs::Close();
        Debug::SetEchoToStderr(false);
        Debug::ClearRecord();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::SetEchoToStderr(true);
        fs::remove_all(dir_);
    }
    // Closing first means that later reads show what reached the file, not what the session
    // remembered. The ASSERT returns from this helper only, so the calling test goes on after a
    // failure.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
    }
    // Matches names such as prefs.sqlite.damaged-20240131T120000Z, with an optional -1, -2 and so
    // on for a second file with the same time stamp. The whole name has to match, so prefs.sqlite
    // itself and its -wal file are not counted.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        std::regex name(R"(prefs\.sqlite\.damaged-\d{8}T\d{6}Z(-\d+)?)");
        for (const auto& entry : fs::directory_iterator(dir_))
            if (std::regex_match(entry.path().filename().string(), name))
                found.push_back(entry.path());
        return found;
    }
    fs::path dir_;
};

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveCloseAndOpen) {
    const std::vector<int> ints = {0, 1, -1, 42, INT_MIN, INT_MAX};
    // These are the values a detour through decimal text or a careless conversion would change:
    // negative zero, the smallest denormal, both ends of the range and infinity.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       3.14159274f,
                                       -2.5e-3f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity()};
    // The text with a nul inside is given its length, 3 + 1 + 6 = 10, because a plain literal
    // would stop at the nul. The digits-only text must come back as text and not as a number.
    const std::vector<std::string> texts = {"",
                                            "-8584878157468237998",
                                            "h\xC3\xA9llo \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC",
                                            std::string("nul\0inside", 10),
                                            "x'); DROP TABLE prefs; --",
                                            std::string(100000, 'q')};
    // Keys that would break a statement built by pasting text together.
    const std::vector<std::string> keyShapes = {
        "plain_",       "it's_", "semi;colon_", "\"quoted\"_", "'); DELETE FROM prefs; --_",
        "\xE2\x9C\x93_"};
    // The kind letter and the index keep keys apart while the shapes repeat: key("t", 1) is
    // it's_t1, and key("f", 6) wraps round to plain_f6.
    auto key = [&](const char* kind, std::size_t i) {
        return keyShapes[i % keyShapes.size()] + kind + std::to_string(i);
    };

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::FilePath(), dir_ / "prefs.sqlite");
    for (std::size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt(key("i", i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat(key("f", i), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) PlayerPrefs::SetString(key("t", i), texts[i]);
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("null_view", std::string_view());  // empty, with a null data pointer

    // The first pass reads in the session that wrote the values. The Reopen at its end makes the
    // second pass read them from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
        for (std::size_t i = 0; i < ints.size(); ++i)
            EXPECT_EQ(PlayerPrefs::GetInt(key("i", i), 7), ints[i]) << key("i", i);
        // Compares bits because == takes -0.0f and 0.0f for equal, which would hide a lost sign.
        for (std::size_t i = 0; i < floats.size(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat(key("f", i), 7.0f)),
                      std::bit_cast<std::uint32_t>(floats[i]))
                << key("f", i);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(PlayerPrefs::GetString(key("t", i), "default"), texts[i]) << key("t", i);
        EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
        EXPECT_EQ(PlayerPrefs::GetString("null_view", "default"), "");
        // The 2 stands for the empty key and null_view, so the total is 6 + 9 + 6 + 2 = 23. A key
        // shape that collided with another or deleted rows would lower it.
        EXPECT_EQ(PlayerPrefs::Keys().size(), ints.size() + floats.size() + texts.size() + 2);
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, NaNIsKeptAsAFloat) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    // SQLite turns a NaN bound as a floating-point value into NULL, so a NaN needs care to come
    // back as a float and not as a missing value. A NaN is unequal to itself, hence isnan below.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("nan"));
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_FALSE(PlayerPrefs::HasKey("num_coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins", 250), 250);
    PlayerPrefs::SetInt("num_coins", 0);
    PlayerPrefs::SetInt("level_stars_1", 3);
    PlayerPrefs::SetString("next_life_time", "123");
    EXPECT_TRUE(PlayerPrefs::HasKey("num_coins"));  // present even though it holds the default

    PlayerPrefs::DeleteKey("level_stars_1");
    // Deleting a key that was never written must do no harm: the two remaining keys are still
    // found below.
    PlayerPrefs::DeleteKey("never_written");
    EXPECT_FALSE(PlayerPrefs::HasKey("level_stars_1"));
    EXPECT_EQ(PlayerPrefs::GetInt("level_stars_1", -1), -1);
    Reopen();
    // Keys come back sorted, not in the order they were written: num_coins was set first but
    // stands last.
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"next_life_time", "num_coins"}));

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("num_coins"));
    PlayerPrefs::SetInt("after", 1);  // the table is still there
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, ReadingAnotherKindGivesTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 1.5f);
    // The text looks like a number on purpose: GetInt must give the default -1 and not parse it to
    // 12.
    PlayerPrefs::SetString("text", "12");

    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::KindOf("float"), PrefKind::Float);

    // Writing another kind replaces the value and its kind.
    PlayerPrefs::SetString("int", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
    EXPECT_EQ(PlayerPrefs::KindOf("int"), PrefKind::Text);
}

TEST_F(PlayerPrefsTest, WithoutAFileValuesLiveInMemory) {
    // Before Open: usable, but nothing reaches a file.
    PlayerPrefs::SetInt("early", 4);
    PlayerPrefs::SetString("early_text", "x");
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 4);
    // The memory values follow the same rule as the file: an int read as a float gives the
    // default.
    EXPECT_EQ(PlayerPrefs::GetFloat("early", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::KindOf("early_text"), PrefKind::Text);
    PlayerPrefs::DeleteKey("early_text");
    EXPECT_FALSE(PlayerPrefs::HasKey("early_text"));

    // A folder that cannot be made (its parent is a file): Open fails, the game keeps running.
    WriteBytes(dir_ / "file", "x");
    Debug::ClearRecord();
    EXPECT_FALSE(PlayerPrefs::Open(dir_ / "file" / "data"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // A failed Open leaves exactly one line in the record, which is why it was cleared just
    // before.
    EXPECT_EQ(Debug::Lines().size(), 1u);
    PlayerPrefs::SetFloat("scrolled_height", 1.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("scrolled_height"), 1.25f);

    // The file is the truth once open: the memory values do not leak into it.
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_FALSE(PlayerPrefs::HasKey("scrolled_height"));
}

// A child writes keys in a loop and reports each set call that returned. Killed without warning
// mid-loop, it must not lose any write it reported.
TEST_F(PlayerPrefsTest, AcknowledgedWritesSurviveSigkill) {
    // Carries the index of each finished pair of writes from the child to the parent.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        if (!PlayerPrefs::Open(dir_)) _exit(3);
        for (int i = 0; i < 1000000; ++i) {
            PlayerPrefs::SetInt("count_" + std::to_string(i), i);
            PlayerPrefs::SetString("text_" + std::to_string(i), std::string(200, 'a' + i % 26));
            // The index is sent only after both set calls have returned, so a number in the pipe
            // vouches for both keys. An int is far below PIPE_BUF, so it is written whole or not
            // at all.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);  // never reached in practice; must not run the test framework's teardown
    }
    // The parent must give up its own write end. Otherwise the read loop after the kill would
    // never see end of file and would wait forever.
    close(pipeFds[1]);

    int last = -1;
    int acked = 0;
    while (acked < 300 && read(pipeFds[0], &last, sizeof last) == sizeof last) ++acked;
    // The child is still writing here, so the kill can land at any point of a set call, including
    // between the two keys of a pair.
    kill(child, SIGKILL);
    // Acknowledgements sent before the kill are still in the pipe.
    int value = 0;
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through _exit, with 3, 4 or 0, was not killed in the loop, and the test
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
    // The first 300 acknowledgements carry 0 to 299, so last is at least 299, and higher if more
    // were waiting in the pipe.
    ASSERT_GE(last, 299);

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    int missing = 0;
    // Stops at the last acknowledged index. Later keys may or may not be there, since the child
    // never reported them.
    for (int i = 0; i <= last; ++i) {
        if (PlayerPrefs::GetInt("count_" + std::to_string(i), -1) != i ||
            PlayerPrefs::GetString("text_" + std::to_string(i)) != std::string(200, 'a' + i % 26))
            ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged writes";
    EXPECT_TRUE(DamagedFiles().empty());
}

// One way of spoiling a store, with the bounds on how many rows can be rescued from it.
struct DamageCase {
    const char* name;
    // Replaces the store in dir with a damaged one.
    void (*damage)(const fs::path& dir);
    // How many of its rows still read: the fresh store starts with them.
    std::size_t fewestSaved;
    // Zero also means that the file cannot be read at all: the reading-only test expects
    // OpenForReading to fail then.
    std::size_t mostSaved;
    // Found by GoogleTest when it prints a parameter, so a failure shows the case's name rather
    // than the raw bytes of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

void GarbageBytes(const fs::path& dir) {
    std::string bytes;
    // Gives a fixed pattern that is the same on each run. It starts 0, 138, so it cannot pass for
    // the text header of an SQLite file.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    WriteBytes(dir / "prefs.sqlite", bytes);
}

// copy_file throws if the target exists, so prefs.sqlite must be gone before this is called.
void WrongSchema(const fs::path& dir) {
    fs::copy_file(fs::path(qy::test::FixturesDir()) / "prefs" / "wrong_schema.sqlite",
                  dir / "prefs.sqlite");
}

// Builds a healthy store first and then spoils its bytes. It closes the store before reading them,
// because SQLite folds the WAL into the main file when the last connection closes. Without that,
// the main file could lack most of the rows.
void CorruptPages(const fs::path& dir) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetString("filler_" + std::to_string(i), std::string(300, 'z'));
    PlayerPrefs::Close();
    std::string bytes = ReadBytes(dir / "prefs.sqlite");
    ASSERT_GT(bytes.size(), 4096u * 4);
    // Keep the header page intact so the file still looks like a database.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    WriteBytes(dir / "prefs.sqlite", bytes);
}

// 200 rows over some fifteen leaf pages, and one page in the middle overwritten: the rows on
// every other page still read.
void OneBadPage(const fs::path& dir) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // Adding 1000 keeps the keys equally long, filler_1000 to filler_1199, so their text order is
    // also the order of writing.
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetString("filler_" + std::to_string(1000 + i), std::string(300, 'z'));
    PlayerPrefs::Close();
    std::string bytes = ReadBytes(dir / "prefs.sqlite");
    const std::size_t pages = bytes.size() / 4096;
    ASSERT_GE(pages, 10u);
    // Counts pages from 0. With 20 pages it picks page 10, bytes 40960 to 45055. At least 10 pages
    // are required above, so the header page 0 is never hit. The new page starts with byte 0, as
    // 4096 * 31 is a multiple of 256, and that is not a valid b-tree page type.
    const std::size_t bad = pages / 2;
    for (std::size_t i = bad * 4096; i < (bad + 1) * 4096; ++i)
        bytes[i] = static_cast<char>(i * 31);
    WriteBytes(dir / "prefs.sqlite", bytes);
}

// Adds the damage case to the ordinary fixture, so a TEST_P below gets a fresh folder for each
// case.
class PlayerPrefsDamageTest : public PlayerPrefsTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerPrefsDamageTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    GetParam().damage(dir_);
    const std::string original = ReadBytes(dir_ / "prefs.sqlite");
    // Two of the damage functions open a store themselves, so the record is emptied to count only
    // what the Open below reports.
    Debug::ClearRecord();

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    const std::vector<std::string> saved = PlayerPrefs::Keys();
    EXPECT_GE(saved.size(), GetParam().fewestSaved);
    EXPECT_LE(saved.size(), GetParam().mostSaved);
    // A rescued row must be complete: fewer rows are allowed, altered ones are not. For the cases
    // that save nothing this loop has no turns.
    for (const std::string& key : saved)
        EXPECT_EQ(PlayerPrefs::GetString(key), std::string(300, 'z'));
    EXPECT_EQ(PlayerPrefs::GetInt("next_level", 0), 0);

    std::vector<fs::path> damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    // The file set aside must be byte for byte the damaged one, so the rescue may not write to it.
    EXPECT_EQ(ReadBytes(damaged[0]), original);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_TRUE(Debug::Contains(damaged[0].filename().string()));
    // The single line has to name the kept file and, when rows were rescued, their number as well.
    if (!saved.empty()) {
        EXPECT_TRUE(Debug::Contains("saved " + std::to_string(saved.size())));
    }

    // The fresh store works and keeps what is written.
    PlayerPrefs::SetInt("next_level", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("next_level"), 3);
    // The second Open met a healthy file, so neither another damaged copy nor another line may
    // appear.
    EXPECT_EQ(DamagedFiles().size(), 1u);
    EXPECT_EQ(Debug::Lines().size(), 1u);
}

TEST_P(PlayerPrefsDamageTest, SecondDamageGetsItsOwnName) {
    GetParam().damage(dir_);
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::Close();
    // Clears the way for the second damage: copy_file refuses an existing target, and the
    // functions that open a store would otherwise add to the fresh one.
    fs::remove(dir_ / "prefs.sqlite");
    GetParam().damage(dir_);
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    // Both copies can be made within the same second, where the time stamp alone would give one
    // name for two files. The numeric suffix keeps the first from being overwritten.
    EXPECT_EQ(DamagedFiles().size(), 2u);
}

TEST_P(PlayerPrefsDamageTest, ReadingOnlyLeavesTheFileAsItIs) {
    GetParam().damage(dir_);
    const std::string original = ReadBytes(dir_ / "prefs.sqlite");
    const bool readable = PlayerPrefs::OpenForReading(dir_);
    // Only OneBadPage has a mostSaved above 0, so it is the one case that must open for reading.
    EXPECT_EQ(readable, GetParam().mostSaved > 0);
    if (!readable) {
        EXPECT_NE(PlayerPrefs::Problem(), "");
    }
    EXPECT_GE(PlayerPrefs::Keys().size(), GetParam().fewestSaved);
    EXPECT_LE(PlayerPrefs::Keys().size(), GetParam().mostSaved);
    PlayerPrefs::Close();
    EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite"), original);
    EXPECT_TRUE(DamagedFiles().empty());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    // Nothing may be left beside the store, such as a -wal, -shm or damaged file.
    EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite"});
}

// OneBadPage may keep at most 199 of its 200 rows, since one page is really lost, and at least
// 150. A 4096-byte page has room for 13 texts of 300 bytes at most, so a single leaf costs far
// fewer than 50 rows.
INSTANTIATE_TEST_SUITE_P(Damage, PlayerPrefsDamageTest,
                         ::testing::Values(DamageCase{"GarbageBytes", GarbageBytes, 0, 0},
                                           DamageCase{"WrongSchema", WrongSchema, 0, 0},
                                           DamageCase{"CorruptPages", CorruptPages, 0, 0},
                                           DamageCase{"OneBadPage", OneBadPage, 150, 199}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, ReadingOnlyGivesEveryValueAndWritesNothing) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("num_coins", 120);
    PlayerPrefs::SetFloat("scrolled_height", 2.5f);
    PlayerPrefs::SetString("next_life_time", "x");
    PlayerPrefs::Close();
    const std::string original = ReadBytes(dir_ / "prefs.sqlite");

    ASSERT_TRUE(PlayerPrefs::OpenForReading(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 120);
    EXPECT_EQ(PlayerPrefs::GetFloat("scrolled_height"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("next_life_time"), "x");
    EXPECT_EQ(PlayerPrefs::Keys().size(), 3u);
    PlayerPrefs::Close();
    EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite"), original);

    // Reading a folder that does not exist must fail without making it, unlike Open, which creates
    // what it needs.
    EXPECT_FALSE(PlayerPrefs::OpenForReading(dir_ / "nowhere"));
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

TEST_F(PlayerPrefsTest, AFullDiskFailsTheWriteAndSaysSoOnce) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    ASSERT_TRUE(PlayerPrefs::SetString("next_life_time", "kept"));
    // An ordinary process cannot raise a hard limit again, so the limit must not touch the test
    // process. The distinct return values tell which step failed.
    int code = test::InChild([] {
        // A file size limit makes every write past it fail as a full disk does.
        signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process. The value written below is 256 KiB, four times the limit, so it cannot fit.
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        Debug::ClearRecord();
        const std::string big(256 * 1024, 'b');
        if (PlayerPrefs::SetString("next_life_time", big)) return 11;
        if (PlayerPrefs::SetString("other", big)) return 12;
        if (PlayerPrefs::LastWriteError().empty()) return 13;
        if (!PlayerPrefs::CannotSave()) return 14;
        // The failed replacement must leave the old value readable, not an empty or partial one.
        if (PlayerPrefs::GetString("next_life_time") != "kept") return 15;
        // Two writes failed, yet the record holds one line: repeated failures do not fill the log.
        if (Debug::Lines().size() != 1) return 16;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // The failure belongs to the child's store. The one in this process has had no failed write.
    EXPECT_FALSE(PlayerPrefs::CannotSave());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("next_life_time"), "kept");
}

TEST_F(PlayerPrefsTest, AStoreInAReadOnlyFolderIsReadAndPlayGoesOn) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("next_level", 7);
    PlayerPrefs::SetString("next_life_time", "t");
    PlayerPrefs::Close();
    const std::string original = ReadBytes(dir_ / "prefs.sqlite");
    // The file becomes 0444 and the folder 0555, so neither the store nor a file beside it, such
    // as a WAL, can be written.
    fs::permissions(dir_ / "prefs.sqlite",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    const fs::path dir = dir_;
    int code = test::InChild([dir] {
        // Permissions do not hold for root: read as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 20;
        Debug::ClearRecord();
        // Open returns false here although the stored values can still be read, so its result
        // alone does not mean that the store is empty.
        if (PlayerPrefs::Open(dir)) return 21;
        if (!PlayerPrefs::CannotSave()) return 22;
        if (PlayerPrefs::GetInt("next_level") != 7) return 23;
        if (PlayerPrefs::GetString("next_life_time") != "t") return 24;
        // Play goes on in memory.
        if (!PlayerPrefs::SetInt("next_level", 8) || PlayerPrefs::GetInt("next_level") != 8)
            return 25;
        if (!Debug::Contains("cannot write")) return 26;
        PlayerPrefs::Close();
        return 0;
    });
    // Removing entries needs write permission on the folder, so without this TearDown could not
    // clean up.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(code, 0);
    // The 8 set in the child lived in memory only, so the file still has its old bytes.
    EXPECT_EQ(ReadBytes(dir_ / "prefs.sqlite"), original);
}

// SQLite takes a file of zero bytes for a new, empty database, so it must not be treated as
// damage: no copy is set aside and nothing is reported.
TEST_F(PlayerPrefsTest, EmptyFileBecomesAStore) {
    WriteBytes(dir_ / "prefs.sqlite", "");
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("a", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(Debug::Lines().empty());
}

}  // namespace
}  // namespace qy
