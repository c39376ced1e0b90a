// `quillamy-tool play` and `levels solve` run as a designer runs them: the real game scene,
// headless, driven through the pointer.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlayCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_play_tool_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    test::ProgramResult Tool(std::vector<std::string> args) {
        args.insert(args.begin(), qy::test::ToolPath());
        return test::RunProgram(args, root_);
    }
    json PlayJson(std::vector<std::string> args) {
        args.insert(args.begin(), "play");
        test::ProgramResult run = Tool(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return json::parse(run.out, nullptr, false);
    }
    // The shipped content with the level files of a fixture folder in place of its own.
    fs::path ContentWithLevels(const fs::path& levels) {
        fs::path dir = root_ / "content";
        fs::create_directories(dir / "Levels");
        for (const auto& entry : fs::directory_iterator(qy::test::ContentDir()))
            if (entry.path().filename() != "Levels")
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(levels))
            fs::copy_file(entry.path(), dir / "Levels" / entry.path().filename());
        return dir;
    }

    fs::path root_;
};

TEST_F(PlayCommandTest, TheSameListAndSeedGiveTheSameReportByteForByte) {
    const std::vector<std::string> args = {
        "play",     "--level", "2", "--seed", "7", "--shots", "80,cell:5:3,swap,100,65",
        "--report", "json"};
    test::ProgramResult first = Tool(args);
    test::ProgramResult second = Tool(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(first.out, second.out);

    json report = json::parse(first.out);
    EXPECT_EQ(report["level"], 2);
    EXPECT_EQ(report["seed"], 7);
    ASSERT_EQ(report["shots"].size(), 5u);
    EXPECT_FALSE(report["events"].empty());
    EXPECT_EQ(report["steps"], "80,cell:5:3,swap,100,65");
    // Another seed deals other bubbles from the same list.
    test::ProgramResult other =
        Tool({"play", "--level", "2", "--seed", "8", "--shots", "80,cell:5:3,swap,100,65"});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_NE(other.out, first.out);
}

// Each shot's score grows by the bubble score for every cell it reports as burst or fallen,
// so the cells the report lists are the bubbles the rules took, no more and no fewer.
TEST_F(PlayCommandTest, EveryShotReportsTheCellsThatWentAndTheScoreTheyMade) {
    json report = PlayJson({"--level", "1", "--shots", "90,89.5,50.5"});
    ASSERT_EQ(report["shots"].size(), 3u);
    int before = 0;
    int perBubble = 0;
    for (const json& shot : report["shots"]) {
        SCOPED_TRACE(shot.dump());
        EXPECT_FALSE(shot["refused"].get<bool>());
        ASSERT_TRUE(shot["landed"].is_array());
        const int gone = static_cast<int>(shot["bursts"].size() + shot["falls"].size());
        ASSERT_GT(gone, 0);
        const int gained = shot["score"].get<int>() - before;
        if (perBubble == 0) perBubble = gained / gone;
        EXPECT_EQ(gained, perBubble * gone);
        before = shot["score"].get<int>();
        // The shot's own bubble is among those that burst: its cell is where it landed.
        EXPECT_EQ(shot["bursts"][0], shot["landed"]);
    }
    EXPECT_GT(perBubble, 0);
    EXPECT_EQ(report["result"], "won");
    EXPECT_EQ(report["shots_fired"], 3);
    // The shots left are thrown for score after the win.
    EXPECT_GT(report["score"].get<int>(), before);
    const json& goal = report["shots"].back()["goals"][0];
    EXPECT_GE(goal["have"].get<int>(), goal["need"].get<int>());
}

TEST_F(PlayCommandTest, StepsTheGameRefusesAreReportedAsRefused) {
    // Inside the 25-degree band on either side (the band's edges included), and the orb
    // before it is charged.
    json report = PlayJson({"--level", "1", "--shots", "20,25,155,170,energy,90"});
    ASSERT_EQ(report["shots"].size(), 6u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(report["shots"][i].dump());
        EXPECT_TRUE(report["shots"][i]["refused"].get<bool>());
        EXPECT_TRUE(report["shots"][i]["landed"].is_null());
    }
    EXPECT_FALSE(report["shots"][5]["refused"].get<bool>());
    EXPECT_EQ(report["shots_fired"], 1);
    EXPECT_EQ(report["result"], "stopped");
    EXPECT_EQ(report["shots_left"], 19);
    // The board after the shot, in the notation of the level files: the shot went low, so the
    // top row is the authored one.
    ASSERT_FALSE(report["board"].empty());
    EXPECT_EQ(report["board"][0], "r r r b b b b y y y");
    EXPECT_EQ(report["board"][1], " r r b b b b y y y");
}

TEST_F(PlayCommandTest, ABadCommandLineIsRefusedWithUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"play", "--shots", "90"},
          {"play", "--level", "1"},
          {"play", "--level", "1", "--shots", "90", "--bot", "greedy"},
          {"play", "--level", "1", "--shots", "90,,80"},
          {"play", "--level", "1", "--shots", "cell:3"},
          {"play", "--level", "1", "--bot", "clever"}}) {
        test::ProgramResult run = Tool(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
    test::ProgramResult missing = Tool({"play", "--level", "999", "--shots", "90"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no level 999"), std::string::npos) << missing.err;
}

TEST_F(PlayCommandTest, TheGreedyBotWinsLevelOneAndItsCertificateReplaysTheWin) {
    test::ProgramResult solve =
        Tool({"levels", "solve", "1", "--seeds", "5", "--jobs", "2", "--report", "json"});
    ASSERT_EQ(solve.exitCode, 0) << solve.err;
    json levels = json::parse(solve.out);
    ASSERT_EQ(levels.size(), 1u);
    const json& one = levels[0];
    EXPECT_EQ(one["games"], 5);
    EXPECT_GE(one["wins"].get<int>(), 4);
    ASSERT_TRUE(one["certificate"].is_object());
    const std::string seed = std::to_string(one["certificate"]["seed"].get<int>());
    const std::string list = one["certificate"]["shots"];

    json replay = PlayJson({"--level", "1", "--seed", seed, "--shots", list});
    EXPECT_EQ(replay["result"], "won") << list;
    // The bot prints its choices as the list that replays them.
    json bot = PlayJson({"--level", "1", "--seed", seed, "--bot", "greedy"});
    EXPECT_EQ(bot["steps"], list);
    EXPECT_EQ(bot["score"], replay["score"]);
}

TEST_F(PlayCommandTest, ALevelThatCannotBeWonIsReportedAsNeverWon) {
    fs::path content =
        ContentWithLevels(fs::path(qy::test::FixturesDir()) / "unwinnable" / "Levels");
    // The structural check cannot tell: the goal fits the board's bubbles and shots together.
    EXPECT_EQ(Tool({"levels", "check", "--content", content.string()}).exitCode, 0);
    test::ProgramResult solve =
        Tool({"levels", "solve", "--content", content.string(), "--seeds", "2", "--jobs", "2"});
    EXPECT_EQ(solve.exitCode, 1) << solve.out;
    EXPECT_NE(solve.out.find("NEVER WON"), std::string::npos) << solve.out;
    EXPECT_NE(solve.err.find("never won: 1"), std::string::npos) << solve.err;

    // Proof mode goes on through every seed it is given while the level stays unwon.
    test::ProgramResult proof = Tool({"levels", "solve", "--content", content.string(),
                                      "--until-won", "--seeds", "2", "--report", "json"});
    EXPECT_EQ(proof.exitCode, 1) << proof.out;
    EXPECT_EQ(json::parse(proof.out)[0]["games"], 2) << proof.out;
}

// Proof mode stops a level at its first win, and that win is its certificate.
TEST_F(PlayCommandTest, ProofModeStopsAtTheFirstWin) {
    test::ProgramResult solve = Tool(
        {"levels", "solve", "1", "--until-won", "--seeds", "5", "--jobs", "2", "--report", "json"});
    ASSERT_EQ(solve.exitCode, 0) << solve.err;
    const json one = json::parse(solve.out)[0];
    EXPECT_EQ(one["wins"], 1);
    ASSERT_TRUE(one["certificate"].is_object());
    EXPECT_EQ(one["games"], one["certificate"]["seed"]) << "seeds after the first win were played";
}

}  // namespace
}  // namespace qy
