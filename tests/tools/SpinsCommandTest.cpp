/*
 * Runs the tool's spins command and checks its printed segment counts and its handling of bad
 * arguments. Run puts the tool path and command word ahead of the test's arguments and starts the
 * tool with a fresh temporary folder, which TearDown removes.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

class SpinsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_spins_tool_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    test::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {qy::test::ToolPath(), "spins"});
        return test::RunProgram(args, root_);
    }
    fs::path root_;
};

// The count of every segment adds up to the spins, and the same seeds give the same counts.
TEST_F(SpinsCommandTest, CountsEverySpinOnceAndRepeatsWithItsSeeds) {
    test::ProgramResult run = Run({"--count", "400", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The second group captures the count, which the loop below adds to the total.
    std::regex line(R"(segment (\d): (\d+) )");
    long long total = 0;
    int segments = 0;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        ++segments;
        total += std::stoll((*it)[2].str());
    }
    // Checked apart from the total, since a missing segment line with a count of 0 would leave the
    // sum at 400.
    EXPECT_EQ(segments, 8) << run.out;
    EXPECT_EQ(total, 400) << run.out;
    EXPECT_EQ(Run({"--count", "400", "--seed", "7"}).out, run.out);
    // Without this check, a tool that ignored the seed would pass the repeat check above.
    EXPECT_NE(Run({"--count", "400", "--seed", "8"}).out, run.out);
}

TEST_F(SpinsCommandTest, BadArgumentsAreAUsageError) {
    // Covers a zero count, a non-number, a negative seed, an unknown option and an option without
    // its value.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--count", "0"}, {"--count", "ten"}, {"--seed", "-1"}, {"--spin"}, {"--count"}}) {
        test::ProgramResult run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    // root_ holds no content files, so a well-formed option naming a folder without a wheel must
    // also exit with 2.
    EXPECT_EQ(Run({"--content", root_.string()}).exitCode, 2) << "no wheel in an empty folder";
}

}  // namespace
}  // namespace qy
