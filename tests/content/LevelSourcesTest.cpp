// The designers edit levels/<N>.txt and import it; the game loads content/Levels/<N>.json and the
// bubble list. This keeps the two from drifting: every source imports to exactly the shipped
// record and bubble list element, and every shipped level has its source.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "level/content/LevelSource.hpp"
#include "tests/support/BuildPaths.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error, so callers check for
// existence first where that matters. Binary mode keeps line endings exactly as stored.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two parent_path steps climb out of the fixtures folder: root/tests/fixtures leads to
// root/levels. A trailing slash on the fixtures path would use up one of the steps.
const fs::path kSources = fs::path(qy::test::FixturesDir()).parent_path().parent_path() / "levels";
const fs::path kContent = qy::test::ContentDir();

TEST(LevelSourcesTest, EverySourceImportsToTheShippedLevel) {
    ASSERT_TRUE(fs::is_directory(kSources)) << kSources;
    const std::string list = ReadFile(kContent / "Json/BubbleList.json");
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kSources)) {
        if (entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(entry.path().string());
        LevelSourceResult parsed = ParseLevelSource(ReadFile(entry.path()));
        for (const auto& e : parsed.Errors) ADD_FAILURE() << "line " << e.Line << ": " << e.Message;
        // Source is only read once Ok() holds. Skipping instead of asserting lets the remaining
        // sources be checked after a bad one.
        if (!parsed.Ok()) continue;
        const int number = parsed.Source->Info.Number;
        // The names are compared as text, so level 7 must sit in 7.txt and 07.txt fails. The
        // reverse test below finds sources by this same name.
        EXPECT_EQ(entry.path().stem().string(), std::to_string(number));
        const fs::path record = kContent / "Levels" / (std::to_string(number) + ".json");
        ASSERT_TRUE(fs::exists(record)) << record;
        for (const std::string& field :
             LevelSourceDifferences(*parsed.Source, ReadFile(record), list))
            ADD_FAILURE() << "differs from " << record << " in " << field
                          << " (run quillamy-tool levels import " << entry.path().string() << ")";
        ++checked;
    }
    // Without this, a folder holding no usable source would pass with nothing compared.
    EXPECT_GT(checked, 0);
}

TEST(LevelSourcesTest, EveryShippedLevelHasASource) {
    for (const auto& entry : fs::directory_iterator(kContent / "Levels")) {
        if (entry.path().extension() != ".json") continue;
        const fs::path source = kSources / (entry.path().stem().string() + ".txt");
        EXPECT_TRUE(fs::exists(source)) << entry.path() << " has no source " << source;
    }
}

}  // namespace
}  // namespace qy
