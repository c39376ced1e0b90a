/*
 * Runs the built tool's prefs command against a throwaway data folder and checks its exit code,
 * its output and what it leaves on disk. SetUp makes a fresh folder for each test, and Run puts
 * the tool path, the command word and usually the data folder ahead of the test's own arguments.
 * The first test also opens the same store in this process through PlayerPrefs, so tool and
 * library check each other. The tests expect exit code 0 for success, 1 for a request that could
 * not be carried out and 2 for a usage error.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/StoreLock.hpp"
#include "tests/support/BuildPaths.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

using RunResult = test::ProgramResult;

// Runs the built tool without a shell, so keys and values reach it byte for byte.
class PrefsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_prefs_tool_XXXXXX").string();
        // mkdtemp creates the folder and overwrites the X characters in place, so root_ can take
        // the path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only the name is set here. The folder is left uncreated, which
        // ReadingAMissingStoreCreatesNothing depends on.
        data_ = root_ / "data";
        PlayerPrefs::Close();
    }
    void TearDown() override {
        // Also covers a test that a failed ASSERT ended while the store was open, before its
        // folder is removed.
        PlayerPrefs::Close();
        fs::remove_all(root_);
    }

    RunResult Run(std::vector<std::string> args, bool withDataDir = true) {
        if (withDataDir) args.insert(args.begin(), {"--data-dir", data_.string()});
        // Inserted last so that it lands first: the tool gets its path, prefs, --data-dir, the
        // folder, then the test's arguments.
        args.insert(args.begin(), {qy::test::ToolPath(), "prefs"});
        RunResult r = test::RunProgram(args, root_);
        if (r.exitCode == -1) ADD_FAILURE() << "cannot run " << qy::test::ToolPath();
        return r;
    }

    fs::path root_;
    fs::path data_;
};

TEST_F(PrefsCommandTest, SetGetDumpAndDeleteThroughTheStore) {
    // The quote, semicolon and dashes would break an SQL statement that had the key pasted into
    // its text.
    const std::string trickyKey = "it's; DROP TABLE prefs; --";
    EXPECT_EQ(Run({"set", "num_coins", "--int", "-2147483648"}).exitCode, 0);
    EXPECT_EQ(Run({"set", "scrolled_height", "--float", "0.1"}).exitCode, 0);
    EXPECT_EQ(Run({"--text", "line one\nline\ttwo", "set", trickyKey}).exitCode, 0);

    // What the tool wrote is what the game reads.
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("scrolled_height"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString(trickyKey), "line one\nline\ttwo");
    PlayerPrefs::SetString("next_life_time", "-8584878157468237998");
    PlayerPrefs::Close();

    RunResult get = Run({"get", "scrolled_height"});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, "0.1\n");
    EXPECT_EQ(Run({"get", trickyKey}).out, "line one\nline\ttwo\n");

    RunResult dump = Run({"dump"});
    EXPECT_EQ(dump.exitCode, 0);
    // Rows come out in key order, not in the order they were set. Tab and newline inside a value
    // are escaped so that each entry stays on one line, while get above prints them raw.
    EXPECT_EQ(dump.out,
              "it's; DROP TABLE prefs; --\ttext\tline one\\nline\\ttwo\n"
              "next_life_time\ttext\t-8584878157468237998\n"
              "num_coins\tint\t-2147483648\n"
              "scrolled_height\tfloat\t0.1\n");

    EXPECT_EQ(Run({"delete", "num_coins"}).exitCode, 0);
    RunResult gone = Run({"get", "num_coins"});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.out, "");
    EXPECT_NE(gone.err.find("num_coins"), std::string::npos);
    EXPECT_EQ(Run({"delete", "num_coins"}).exitCode, 1);
}

TEST_F(PrefsCommandTest, ReadingAMissingStoreCreatesNothing) {
    RunResult get = Run({"get", "next_level"});
    EXPECT_EQ(get.exitCode, 1);
    RunResult dump = Run({"dump"});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out, "");
    EXPECT_FALSE(fs::exists(data_));
}

TEST_F(PrefsCommandTest, BadInputIsAUsageErrorAndWritesNothing) {
    // Gives the store a known value, so the last two checks can show that no rejected set replaced
    // it or added a key.
    EXPECT_EQ(Run({"set", "keep", "--int", "5"}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        const char* inMessage;
    };
    // The numeric cases sit just outside the types: 2147483648 is one above the largest 32-bit
    // integer, and 1e39 fits a double but exceeds the float limit of about 3.4e38.
    const std::vector<Case> cases = {
        {{}, "missing command"},
        {{"frobnicate"}, "unknown command"},
        {{"get"}, "one KEY"},
        {{"get", "a", "b"}, "one KEY"},
        {{"dump", "extra"}, "no key"},
        {{"set", "keep"}, "--int, --float or --text"},
        {{"set", "keep", "--int"}, "needs a value"},
        {{"set", "keep", "--int", "12abc"}, "not a 32-bit integer"},
        {{"set", "keep", "--int", "2147483648"}, "not a 32-bit integer"},
        {{"set", "keep", "--int", ""}, "not a 32-bit integer"},
        {{"set", "keep", "--float", "1e39"}, "not a finite 32-bit float"},
        {{"set", "keep", "--float", "nan"}, "not a finite 32-bit float"},
        {{"set", "keep", "--float", "1.5x"}, "not a finite 32-bit float"},
        {{"set", "keep", "--int", "1", "--text", "a"}, "only one of"},
        {{"get", "keep", "--int", "3"}, "takes no value"},
        {{"get", "keep", "--verbose"}, "unknown option --verbose"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        std::string shown;
        // Brackets keep an empty argument visible: the empty --int case prints as
        // [set][keep][--int][].
        for (const std::string& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_NE(r.err.find(c.inMessage), std::string::npos) << shown << ": " << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << shown;
    }
    EXPECT_EQ(Run({"--data-dir"}, false).exitCode, 2);
    EXPECT_EQ(Run({"get", "keep"}).out, "5\n");
    EXPECT_EQ(Run({"dump"}).out, "keep\tint\t5\n");
}

TEST_F(PrefsCommandTest, AWriteBlockedByAnotherWriterFailsWithTheReason) {
    ASSERT_EQ(Run({"set", "num_coins", "--int", "5"}).exitCode, 0);
    // Held by the test process while the tool runs, so both the set and the delete below meet a
    // store that is already locked.
    StoreWriteLock other(data_ / "prefs.sqlite");
    ASSERT_TRUE(other.held());
    struct Case {
        std::vector<std::string> args;
    };
    for (const Case& c :
         std::vector<Case>{{{"set", "num_coins", "--int", "9"}}, {{"delete", "num_coins"}}}) {
        RunResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0];
        EXPECT_NE(r.err.find("locked"), std::string::npos) << c.args[0] << ": " << r.err;
    }
    other.Release();
    // Still 5, so neither the set to 9 nor the delete took effect.
    EXPECT_EQ(Run({"get", "num_coins"}).out, "5\n");
}

TEST_F(PrefsCommandTest, ReadingADamagedStoreChangesNoFile) {
    ASSERT_EQ(Run({"set", "num_coins", "--int", "5"}).exitCode, 0);
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(data_ / "prefs.sqlite", std::ios::binary | std::ios::trunc)
            << std::string(5000, '\x5a');
    }
    for (const char* command : {"get", "dump"}) {
        std::vector<std::string> args{command};
        if (std::string(command) == "get") args.push_back("num_coins");
        RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_NE(r.err.find("cannot read the store"), std::string::npos) << r.err;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data_))
        names.push_back(entry.path().filename());
    // Comparing the whole listing also catches a journal, backup or renamed copy left beside the
    // store.
    EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite"});
}

TEST_F(PrefsCommandTest, DefaultFolderComesFromXdgDataHome) {
    const char* saved = getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // serves only to tell an unset variable from an empty one.
    std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    RunResult set = Run({"set", "music_enabled", "--int", "0"}, false);
    // Restored before the checks so that later tests in this process see the original environment.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_TRUE(fs::exists(root_ / "quillamy" / "prefs.sqlite"));
}

}  // namespace
}  // namespace qy
