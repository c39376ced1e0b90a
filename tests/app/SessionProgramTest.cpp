#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

class SessionProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_session_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    test::ProgramResult Game(std::vector<std::string> args) {
        args.insert(args.begin(), qy::test::GamePath());
        return test::RunProgram(args, root_);
    }
    fs::path root_;
};

// The program records a headless session with its seed, level and scene, and replays it to the
// frame it ended on, without touching the data folder it was recorded in.
TEST_F(SessionProgramTest, ARecordedRunReplaysToItsLastFrame) {
    const fs::path file = root_ / "session.jsonl";
    auto recorded = Game({"--headless", "--record", file.string(), "--scene", "Game", "--level",
                          "2", "--frames", "40", "--data-dir", (root_ / "data").string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    std::ifstream in(file);
    std::string header;
    std::getline(in, header);
    EXPECT_NE(header.find("\"quillamy_recording\":1"), std::string::npos) << header;
    EXPECT_NE(header.find("\"level\":2"), std::string::npos) << header;
    EXPECT_NE(header.find("\"scene\":\"Game\""), std::string::npos) << header;

    auto replayed = Game({"--headless", "--replay", file.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("replayed 40 frames of Game"), std::string::npos) << replayed.out;
}

// Three shots played by hand in the window (540x960 under a virtual display). When the banner
// strip showed, the window's game rectangle became 498x885, letterboxed; the replay must give
// the engine that size, not treat it as a window and cut the strip off again, or every later
// aim lands elsewhere. The expected end is what the player saw: no group burst, the third red
// beside the first, the blue at the far right.
TEST_F(SessionProgramTest, AWindowRecordingReplaysHeadlessToWhatThePlayerSaw) {
    const fs::path file = fs::path(qy::test::FixturesDir()) / "recordings" / "level1-window.jsonl";
    auto replayed = Game({"--headless", "--replay", file.string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("replayed 2310 frames of Game\n"
                                "score 0, 17 shots left\n"
                                "r r r b b b b y y y\n"
                                " r r b b b b y y y\n"
                                "y y r r r b b b r r\n"
                                " y y r r b b b r r\n"
                                "b b y y y r r r y y\n"
                                " b y y y r r r y y\n"
                                ". . r r . . . b . .\n"),
              std::string::npos)
        << replayed.out;
}

TEST_F(SessionProgramTest, ADamagedOrNewerRecordingIsRefused) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"not json at all\n", "line 1: not a JSON object"},
        {R"({"quillamy_recording": 9, "seed": 1, "step": 0.0166, "screen": [540, 960]})",
         "format 9; this game reads format 1"},
    };
    for (const Case& c : cases) {
        const fs::path file = root_ / "bad.jsonl";
        std::ofstream(file) << c.text;
        auto run = Game({"--headless", "--replay", file.string()});
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_NE(run.err.find("cannot replay"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(Game({"--headless", "--replay", (root_ / "missing").string()}).exitCode, 2);
    EXPECT_EQ(Game({"--record", "a", "--replay", "b"}).exitCode, 2);
}

}  // namespace
}  // namespace qy
