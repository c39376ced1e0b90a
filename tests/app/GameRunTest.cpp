/*
 * Runs the built game as a separate program on a private copy of the content, spoils one JSON
 * field, and checks that the game refuses the scene with an error naming the file, object and
 * field. Each case runs the same scene before and after the edit, so the second result can be put
 * down to the edit. Edits stay in the copy for the rest of the test, so a later case runs with the
 * earlier files still broken and must use a different scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/BuildPaths.hpp"
#include "tests/support/ProgramRun.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// The game run headless on a copy of the shipped content, one scene file edited the way a
// designer might break it.
class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a writable string and is read back afterwards.
        std::string pattern = (fs::temp_directory_path() / "qy-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::copy(qy::test::ContentDir(), dir_ / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the first `from` in a content file with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        fs::path path = dir_ / "content" / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string s = text.str();
        auto at = s.find(from);
        // A fatal assertion in a helper leaves only the helper: the test goes on to its second
        // run, with the file unchanged.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << s;
    }
    test::ProgramResult Run(const std::string& scene) {
        return test::RunProgram(
            {qy::test::GamePath(), "--headless", "--frames", "5", "--content",
             (dir_ / "content").string(), "--data-dir", (dir_ / "data").string(), "--scene", scene},
            dir_);
    }
    fs::path dir_;
};

TEST_F(GameRunTest, ASceneThatCannotLoadStopsTheGameWithTheFileAndField) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* scene;
        const char* inError;
    };
    const Case cases[] = {
        {"the first screen, a number as text", "Scenes/Loading.json", R"("orthographicSize": 8)",
         R"("orthographicSize": "big")", "Loading",
         R"(Scenes/Loading.json: object "Main Camera": component "Camera" field "orthographicSize": expected number, found text)"},
        {"the map, an unknown field", "Scenes/LevelScreen.json", R"("name": "Main Camera")",
         R"("name": "Main Camera", "colour": 1)", "LevelScreen",
         R"(Scenes/LevelScreen.json: object "Main Camera": unknown field "colour")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The untouched scene must run first, or the later exit code 1 would prove nothing about
        // the edit.
        ASSERT_EQ(Run(c.scene).exitCode, 0);
        Edit(c.file, c.from, c.to);
        test::ProgramResult run = Run(c.scene);
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.err.find(c.inError), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::string("the scene \"") + c.scene + "\" cannot load"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.find("ran 5 frames"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace qy
