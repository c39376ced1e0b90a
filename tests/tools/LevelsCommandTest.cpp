#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

using RunResult = test::ProgramResult;

class LevelsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_levels_tool_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    RunResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {QY_TOOL_PATH, "levels"});
        return test::RunProgram(args, root_);
    }
    fs::path root_;
};

TEST_F(LevelsCommandTest, ShippedContentPasses) {
    RunResult run = Run({"check"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("ok: "), std::string::npos) << run.out;
    EXPECT_EQ(Run({"check", "--content", QY_DEFAULT_CONTENT_DIR}).exitCode, 0);
}

TEST_F(LevelsCommandTest, EachBrokenFixtureFailsWithItsLine) {
    const fs::path fixtures = fs::path(QY_TEST_FIXTURES_DIR) / "levels";
    struct Case {
        const char* folder;
        const char* line;
    };
    // The full wording of every fixture's fault is checked by the level tests; here the tool
    // must print it and fail.
    const Case cases[] = {
        {"short-row", "Levels/1.json: level 1, row 1, field Tiles: expected at least 3 cells"},
        {"colour-out-of-range",
         "Levels/1.json: level 1, row 2, column 1, field Type: expected a "
         "ColorBubbleType from 0 to 9"},
        {"stars-not-ascending",
         "field Star2Score: expected a score above Star1Score (100), found 50"},
        {"bad-bubble-name", "Json/BubbleList.json: level 1, name 1, field Bubbles:"},
        {"level-gap", "Levels/2.json: expected level 2"},
        {"stars-out-of-reach", "field Star3Score: expected at most 180"},
    };
    for (const auto& tc : cases) {
        RunResult run = Run({"check", "--content", (fixtures / tc.folder).string()});
        EXPECT_EQ(run.exitCode, 1) << tc.folder;
        EXPECT_NE(run.out.find(tc.line), std::string::npos) << tc.folder << ":\n" << run.out;
        EXPECT_NE(run.out.find("1 fault in"), std::string::npos) << tc.folder << ":\n" << run.out;
    }
    EXPECT_EQ(Run({"check", "--content", (fixtures / "valid").string()}).exitCode, 0);
}

TEST_F(LevelsCommandTest, MisuseIsAUsageError) {
    EXPECT_EQ(Run({}).exitCode, 2);
    EXPECT_EQ(Run({"lint"}).exitCode, 2);
    EXPECT_EQ(Run({"check", "--content"}).exitCode, 2);
    EXPECT_EQ(Run({"check", "--content", (root_ / "missing").string()}).exitCode, 2);
    EXPECT_EQ(Run({"check", "--verbose"}).exitCode, 2);
}

}  // namespace
}  // namespace qy
