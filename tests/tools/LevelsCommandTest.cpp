/*
 * Runs the tool's levels command as a separate process and judges it by its exit code, its printed
 * text and the files it leaves. Each test gets its own temporary folder, and Run captures the
 * output there. Tests that change content work on a copy or a small hand-made folder inside it, so
 * the shipped content is only read. Across the tests, exit code 0 means success, 1 a fault in the
 * levels or sources or an absent level, and 2 a command line the tool cannot use.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "level/content/LevelSource.hpp"
#include "tests/support/BuildPaths.hpp"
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
        // The tool's path and the word levels go in front, so Run({"check"}) starts the tool with
        // the arguments levels check. The captured output files land in root_, and each run
        // overwrites those of the run before.
        args.insert(args.begin(), {qy::test::ToolPath(), "levels"});
        return test::RunProgram(args, root_);
    }
    fs::path root_;
};

TEST_F(LevelsCommandTest, ShippedContentPasses) {
    RunResult run = Run({"check"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("ok: "), std::string::npos) << run.out;
    EXPECT_EQ(Run({"check", "--content", qy::test::ContentDir()}).exitCode, 0);
}

TEST_F(LevelsCommandTest, EachBrokenFixtureFailsWithItsLine) {
    const fs::path fixtures = fs::path(qy::test::FixturesDir()) / "levels";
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
        // Each fixture is expected to give a single fault, so the count shows that one mistake did
        // not set off further reports.
        EXPECT_NE(run.out.find("1 fault in"), std::string::npos) << tc.folder << ":\n" << run.out;
    }
    EXPECT_EQ(Run({"check", "--content", (fixtures / "valid").string()}).exitCode, 0);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so a program started next reads
    // the whole file.
    std::ofstream(path, std::ios::binary) << text;
}

// A shipped level shown in the source form and imported into a copy of the content writes the
// very same level file and bubble list element back.
TEST_F(LevelsCommandTest, ShowThenImportWritesTheSameFiles) {
    const fs::path shipped = qy::test::ContentDir();
    const fs::path content = root_ / "content";
    fs::create_directories(content / "Json");
    fs::copy(shipped / "Levels", content / "Levels");
    const std::string list = ReadFile(shipped / "Json/BubbleList.json");
    // Spoil the elements of levels 1 and 3, so the import has to write them.
    std::string spoiled = SetBubbleListPreset(list, 1, "").value_or("");
    spoiled = SetBubbleListPreset(spoiled, 3, "red").value_or("");
    // If nothing had changed, the list would match the shipped one at the end even when the import
    // wrote nothing.
    ASSERT_NE(spoiled, list);
    WriteFile(content / "Json/BubbleList.json", spoiled);

    std::vector<std::string> sources;
    for (int n : {1, 3}) {
        const std::string number = std::to_string(n);
        RunResult shown = Run({"show", number, "--content", shipped.string()});
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_NE(shown.out.find("level " + number + "\n"), std::string::npos) << shown.out;
        // The file is named after its level because import rejects a name that disagrees with the
        // level line in the text.
        sources.push_back((root_ / (number + ".txt")).string());
        WriteFile(sources.back(), shown.out);
        // With the level file gone, only the import can bring it back for the comparison below.
        fs::remove(content / "Levels" / (number + ".json"));
    }
    RunResult imported = Run({"import", sources[0], sources[1], "--content", content.string()});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    for (const char* file : {"Levels/1.json", "Levels/3.json", "Json/BubbleList.json"})
        EXPECT_EQ(ReadFile(content / file), ReadFile(shipped / file)) << file;
    // With --check the sources are compared with the content; right after the import there must be
    // no difference.
    RunResult check =
        Run({"import", "--check", sources[0], sources[1], "--content", content.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

TEST_F(LevelsCommandTest, ImportFaultsNameTheFileAndLineAndWriteNothing) {
    const fs::path content = root_ / "content";
    fs::create_directories(content / "Json");
    WriteFile(content / "Json/BubbleList.json", "{\"BubbleList\": []}");
    const std::string good =
        "level 2\nshots 5\nstars 10 20 30\nbackground bg_meadow\ncolors red\ngoal red 2\nboard\n"
        "r r\n r\n";
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    // The first case has its bad mark on the eighth line of the text, hence 2.txt:8. The second is
    // sound text under the wrong file name.
    const Case cases[] = {
        {"2.txt",
         "level 2\nshots 5\nstars 10 20 30\nbackground bg_meadow\ncolors red\n"
         "goal red 2\nboard\nr q\n",
         "2.txt:8: unknown mark 'q'"},
        {"5.txt", good, "5.txt: the file says level 2 but its name says 5"},
        // The form is right but the record is not a level: the reader's fault is passed on.
        {"2.txt",
         "level 2\nshots 5\nstars 30 20 10\nbackground bg_meadow\ncolors red\n"
         "goal red 2\nboard\nr r\n",
         "field Star2Score: expected a score above Star1Score (30)"},
    };
    for (const Case& tc : cases) {
        const fs::path file = root_ / tc.name;
        WriteFile(file, tc.text);
        RunResult run = Run({"import", file.string(), "--content", content.string()});
        EXPECT_EQ(run.exitCode, 1) << tc.line;
        EXPECT_NE(run.err.find(tc.line), std::string::npos) << run.err;
        // A refused import must leave no level file behind, so the next case starts from the same
        // content.
        EXPECT_FALSE(fs::exists(content / "Levels/2.json")) << tc.line;
        fs::remove(file);
    }
    // The good text imports and grows the bubble list to hold its element.
    WriteFile(root_ / "2.txt", good);
    RunResult run = Run({"import", (root_ / "2.txt").string(), "--content", content.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(content / "Levels/2.json"));
    EXPECT_EQ(Run({"check", "--content", content.string()}).exitCode, 1)
        << "level 1 is missing, so the check must still fail";
    // --check reports a drifted field.
    WriteFile(root_ / "2.txt", std::string(good).replace(good.find("shots 5"), 7, "shots 6"));
    // The source now says 6 shots while the imported level still holds 5, so the comparison names
    // the field NumBubbles and the tool exits with 1.
    RunResult drift =
        Run({"import", "--check", (root_ / "2.txt").string(), "--content", content.string()});
    EXPECT_EQ(drift.exitCode, 1);
    EXPECT_NE(drift.out.find("differs from Levels/2.json: NumBubbles"), std::string::npos)
        << drift.out;
}

// Width and height from a PNG's header, or {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    // The height ends at byte 24: 8 bytes of signature, 4 of length, 4 of chunk name at offset 12,
    // then two 4-byte numbers at 16 and 20. The size test comes first so that the later reads stay
    // inside the string.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG stores its numbers with the highest byte first: 00 00 03 C0 gives 3 * 256 + 192 = 960.
    // The cast to unsigned char matters for a byte such as C0, which a signed char would make
    // negative, setting all the higher bits of v.
    auto word = [&bytes](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST_F(LevelsCommandTest, RenderWritesTheBoardAsTheGameShowsIt) {
    const fs::path one = root_ / "one.png";
    RunResult run = Run({"render", "2", "--out", one.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PngSize(one), (std::pair{540, 960}));
    EXPECT_GT(fs::file_size(one), 20000u) << "a board picture is more than a blank page";
    EXPECT_EQ(Run({"render", "999", "--out", one.string()}).exitCode, 1);
}

// --all draws every level of the content folder and a sheet with all of them.
TEST_F(LevelsCommandTest, RenderAllWritesEveryLevelAndAContactSheet) {
    const fs::path content = root_ / "content";
    // The content is copied because the loop below deletes levels from it.
    fs::copy(qy::test::ContentDir(), content, fs::copy_options::recursive);
    // Levels from 4 up are removed until the first number without a file, which leaves 1 to 3 to
    // draw. The expected pictures and sheet size then do not depend on how many levels ship.
    for (int n = 4; fs::exists(content / "Levels" / (std::to_string(n) + ".json")); ++n)
        fs::remove(content / "Levels" / (std::to_string(n) + ".json"));
    const fs::path out = root_ / "pictures";
    RunResult run = Run({"render", "--all", "--out", out.string(), "--content", content.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* file : {"1.png", "2.png", "3.png"})
        EXPECT_EQ(PngSize(out / file), (std::pair{540, 960})) << file;
    // A picture of level 4 would mean the tool drew from some content other than the folder it was
    // given.
    EXPECT_FALSE(fs::exists(out / "4.png"));
    // Three cells of 180 x 320 in one row, with gaps and a label line.
    EXPECT_EQ(PngSize(out / "contact.png"), (std::pair{8 + 3 * (180 + 8), 8 + 320 + 28 + 8}));
    EXPECT_NE(run.out.find("rendered 3 levels"), std::string::npos) << run.out;
}

TEST_F(LevelsCommandTest, MisuseIsAUsageError) {
    EXPECT_EQ(Run({}).exitCode, 2);
    EXPECT_EQ(Run({"lint"}).exitCode, 2);
    EXPECT_EQ(Run({"check", "--content"}).exitCode, 2);
    EXPECT_EQ(Run({"check", "--content", (root_ / "missing").string()}).exitCode, 2);
    EXPECT_EQ(Run({"check", "--verbose"}).exitCode, 2);
    EXPECT_EQ(Run({"show"}).exitCode, 2);
    EXPECT_EQ(Run({"show", "x1"}).exitCode, 2);
    EXPECT_EQ(Run({"import"}).exitCode, 2);
    // The command line is well formed here and only the level is absent, which gives 1; the cases
    // around it give 2 because the tool cannot use the command line or the content folder it
    // names.
    EXPECT_EQ(Run({"show", "999"}).exitCode, 1);
    EXPECT_EQ(Run({"render", "1"}).exitCode, 2);
    EXPECT_EQ(Run({"render", "--all", "--out"}).exitCode, 2);
}

}  // namespace
}  // namespace qy
