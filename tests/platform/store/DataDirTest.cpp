#include "platform/store/DataDir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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
    DataDir::Set(fs::path(pattern) / "file" / "quillamy");
    EXPECT_FALSE(DataDir::EnsureExists());

    DataDir::Reset();
    EXPECT_EQ(DataDir::Current(), fs::path("/srv/data/quillamy"));
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace qy
