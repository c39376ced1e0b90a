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

class SessionProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_session_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }
    test::ProgramResult Game(std::vector<std::string> args) {
        args.insert(args.begin(), QY_GAME_PATH);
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
