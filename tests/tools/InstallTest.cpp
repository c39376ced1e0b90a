/*
 * Installs the built program with CMake into a temporary prefix and checks the result from
 * outside. SetUp makes the folder and runs the install before each test, so a test may damage its
 * own copy freely; TearDown deletes it. One test looks for the expected files, the other runs the
 * installed game headless, removes a scene and runs it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/BuildPaths.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// Installs the build into a fresh prefix, as a player's system would hold it.
class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_install_XXXXXX").string();
        // mkdtemp writes the real name over the X's in pattern, so root_ must be taken from it
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        prefix_ = root_ / "prefix";
        auto install = test::RunProgram({qy::test::CMakeCommand(), "--install",
                                         qy::test::BuildDir(), "--prefix", prefix_.string()},
                                        root_);
        // A failed install ends the test here, before its body runs, and shows the installer's
        // output.
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(root_, ec);
    }
    test::ProgramResult RunInstalledGame() {
        // A second call finds the folder already there, which create_directories accepts, so both
        // runs share one data folder.
        fs::create_directories(root_ / "data");
        return test::RunProgram({(prefix_ / "bin" / "quillamy").string(), "--headless", "--frames",
                                 "10", "--data-dir", (root_ / "data").string()},
                                root_);
    }
    fs::path root_;
    fs::path prefix_;
};

TEST_F(InstallTest, PutsTheProgramsContentAndMenuEntryInTheUsualPlaces) {
    for (const char* file :
         {"bin/quillamy", "bin/quillamy-tool", "share/quillamy/content/Levels/1.json",
          "share/quillamy/content/Scenes/LevelScreen.json",
          "share/quillamy/content/Sprites/manifest.json", "share/applications/quillamy.desktop",
          "share/icons/hicolor/scalable/apps/quillamy.svg"})
        EXPECT_TRUE(fs::exists(prefix_ / file)) << file;
}

// The installed game reads the installed content, not the tree it was built from: taking a
// scene out of the installed copy is noticed.
TEST_F(InstallTest, TheInstalledGameReadsItsInstalledContent) {
    auto run = RunInstalledGame();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ran 10 frames of Loading"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("could not be built"), std::string::npos) << run.err;

    fs::remove(prefix_ / "share/quillamy/content/Scenes/Loading.json");
    auto broken = RunInstalledGame();
    EXPECT_NE(broken.err.find("the scene \"Loading\" could not be built"), std::string::npos)
        << broken.err;
}

}  // namespace
}  // namespace qy
