/*
 * Checks where the data folder is placed, how an override replaces that place, and with which
 * modes the folder and the store inside it are made. The tests steer the choice through HOME,
 * XDG_DATA_HOME and DataDir::Set, which are process-wide, so the fixture puts them back after a
 * test. Folders are really made, under a fresh temporary directory, and the case without a home
 * runs in a forked child that answers through its exit code.
 */
#include "platform/store/DataDir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/store/PlayerPrefs.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// Saves and restores the environment and the override, which are process-wide.
class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Save("HOME", home_);
        Save("XDG_DATA_HOME", xdg_);
    }
    void TearDown() override {
        Restore("HOME", home_);
        Restore("XDG_DATA_HOME", xdg_);
        DataDir::Reset();
    }
    // Leaves the slot empty when the variable is unset, so that Restore can tell unset from set to
    // an empty string and unset it again.
    static void Save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> home_, xdg_;
};

TEST_F(DataDirTest, DefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/quillamy"},
        {nullptr, "/home/ann/.local/share/quillamy"},
        {"", "/home/ann/.local/share/quillamy"},
        {"relative/data", "/home/ann/.local/share/quillamy"},
    };
    setenv("HOME", "/home/ann", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(DataDir::Default(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataDirTest, SetOverridesAndEnsureExistsCreatesIt) {
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DataDir::Current(), fs::path("/srv/data/quillamy"));

    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a mutable string, and
    // pattern holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "qy_datadir_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = fs::path(pattern) / "nested" / "quillamy";
    DataDir::Set(dir);
    EXPECT_EQ(DataDir::Current(), dir);
    EXPECT_TRUE(DataDir::EnsureExists());
    EXPECT_TRUE(fs::is_directory(dir));

    DataDir::Set(fs::path(pattern) / "nested" / "quillamy" / ".." / "quillamy");
    EXPECT_TRUE(DataDir::EnsureExists());  // already there
    std::ofstream(fs::path(pattern) / "file") << "x";
    // The parent is a regular file, so the folder cannot be made and EnsureExists has to report
    // it.
    DataDir::Set(fs::path(pattern) / "file" / "quillamy");
    EXPECT_FALSE(DataDir::EnsureExists());

    DataDir::Reset();
    EXPECT_EQ(DataDir::Current(), fs::path("/srv/data/quillamy"));
    fs::remove_all(pattern);
}

TEST_F(DataDirTest, FoldersAndTheStoreAreTheOwnersOnly) {
    std::string pattern = (fs::temp_directory_path() / "qy_datadir_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    // mkdtemp makes the folder 0700. Widening it to 0755 lets the last mode check tell an
    // untouched folder from one that was tightened.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    DataDir::Set(root / "share" / "quillamy");
    ASSERT_TRUE(DataDir::EnsureExists());
    ASSERT_TRUE(PlayerPrefs::Open(DataDir::Current()));
    // The write comes before the mode checks, and Close after them, because SQLite normally
    // deletes the -wal file when the last connection closes.
    PlayerPrefs::SetInt("num_coins", 1);
    auto mode = [](const fs::path& p) {
        struct stat st {};
        // A failed stat gives 01000, which no value masked with 0777 can equal, so a missing file
        // fails the comparison.
        return stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000u;
    };
    EXPECT_EQ(mode(root / "share"), 0700u);
    EXPECT_EQ(mode(root / "share" / "quillamy"), 0700u);
    EXPECT_EQ(mode(DataDir::Current() / "prefs.sqlite"), 0600u);
    EXPECT_EQ(mode(DataDir::Current() / "prefs.sqlite-wal"), 0600u);
    EXPECT_EQ(mode(root), 0755u) << "a folder that was there keeps its modes";
    PlayerPrefs::Close();
    fs::remove_all(root);
}

TEST_F(DataDirTest, WithNoHomeThereIsNoFolderRatherThanASharedOne) {
    // Only a user the password database does not know has no home; root can become one.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a user with no home";
    // Giving up root with setuid cannot be undone, so it happens in a child. The child leaves
    // through _exit, and its code names the step that failed: 2, 3 or 4.
    pid_t pid = fork();
    if (pid == 0) {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        if (setuid(54321) != 0) _exit(2);
        if (!DataDir::Default().empty()) _exit(3);
        if (DataDir::EnsureExists()) _exit(4);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qy
