/*
 * Tests how level files, the bubble list and the tuning files are read and checked. Bad content is
 * reported as faults, whose text names the file, the place, what was expected and what was found,
 * and many tests compare that text whole. Folder tests point Resources at shipped content, a
 * fixture or an edited copy of the valid fixture, then call LevelChecker or FileUtils. The content
 * root and the Debug record outlive a single test, so ContentTest saves the one and clears the
 * other. The remaining tests hand JSON text straight to the parsers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/content/BubbleListReader.hpp"
#include "level/content/FileUtils.hpp"
#include "level/content/GameConfiguration.hpp"
#include "level/content/GameConfigurationResult.hpp"
#include "level/content/JsonFieldReader.hpp"
#include "level/content/LevelChecker.hpp"
#include "level/content/LevelReader.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"
#include "tests/support/BuildPaths.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(qy::test::FixturesDir()) / "levels";

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes as they are, so Replace can write back an exact copy. A file
    // that cannot be opened gives an empty string, which the callers notice when their search
    // finds nothing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points the resources at a content folder for one test.
class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is shared by all tests in the process, so the old one is kept here and put back
        // in TearDown.
        saved_ = Resources::ContentRoot();
        Debug::SetEchoToStderr(false);
        // Tests that search the log must not find lines left by an earlier test.
        Debug::ClearRecord();
    }
    void TearDown() override { Resources::SetContentRoot(saved_); }
    fs::path saved_;
};

using ShippedContentTest = ContentTest;

TEST_F(ShippedContentTest, EveryShippedLevelPassesAndIsOffered) {
    Resources::SetContentRoot(qy::test::ContentDir());
    LevelChecker::Report report = LevelChecker::CheckContent();
    for (const auto& fault : report.Faults) ADD_FAILURE() << fault.ToString();
    // A lower bound, so that adding levels does not break the test.
    EXPECT_GE(report.LevelsChecked, 3);
    // FileExists asks for more than a file on disk: it also returns false for a level with faults,
    // as ABrokenLevelIsNotOfferedAndLoadsAsNothing shows. True here means that the level can be
    // played.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(FileUtils::FileExists(FileUtils::LevelKey(n))) << n;
}

TEST_F(ShippedContentTest, LevelOneReadsBackItsAuthoredValues) {
    // The values below are copied from the shipped level 1, so a change to that level has to be
    // made here too.
    Resources::SetContentRoot(qy::test::ContentDir());
    auto level = FileUtils::LoadLevel(1);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Number, 1);
    EXPECT_EQ(level->Rows, 6);
    EXPECT_EQ(level->Columns, 10);
    ASSERT_EQ(level->Tiles.size(), 6u);
    EXPECT_EQ(level->Tiles[0].Tiles.size(), 10u);
    // Odd rows are one cell narrower: 10 columns give 10 cells in row 0 and 9 in row 1.
    EXPECT_EQ(level->Tiles[1].Tiles.size(), 9u);
    EXPECT_EQ(level->Tiles[0].Tiles[0],
              TileEntry(BubbleTileInfo{ColorBubbleType::Red, CoverType::None}));
    ASSERT_EQ(level->Goals.size(), 1u);
    EXPECT_EQ(GoalText(level->Goals[0]), "Collect 15 red bubbles");
    auto names = BubbleListReader::ReadLevel(1);
    ASSERT_TRUE(names.Ok());
    EXPECT_EQ(names.Names->front(), "red");
}

TEST_F(ShippedContentTest, TheReadmeExampleIsAValidRecord) {
    std::string readme = ReadAll(fs::path(qy::test::ContentDir()) / "Levels" / "README.md");
    auto start = readme.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Steps over the opening fence and its line break: three backticks, "json" and the newline
    // make 8 characters.
    start += 8;
    auto end = readme.find("```", start);
    // The 4 is the level number the record must carry; another Number in the example would be a
    // fault.
    LevelLoadResult result = LevelReader::Parse(readme.substr(start, end - start), "README", 4);
    ASSERT_TRUE(result.Level.has_value());
    // Parse does not judge whether the star scores can be reached, so that check is run
    // separately. It adds to the same fault list, and one loop reports both.
    LevelChecker::CheckStarsReachable(*result.Level, "README", 10, result.Faults);
    for (const auto& fault : result.Faults) ADD_FAILURE() << fault.ToString();
    EXPECT_EQ(result.Level->Tiles[1].Tiles[4],
              TileEntry(BlockerTileInfo{BlockerBubbleType::Stone}));
    EXPECT_EQ(result.Level->Tiles[0].Tiles[3], TileEntry());
}

TEST_F(ShippedContentTest, ShippedTuningHasEveryValue) {
    Resources::SetContentRoot(qy::test::ContentDir());
    GameConfigurationResult result = GameConfiguration::Load();
    // A missing tuning field is a fault too, so an empty list means that the file sets each field
    // and that no value fell back to its default.
    for (const auto& fault : result.Faults) ADD_FAILURE() << fault.ToString();
    EXPECT_EQ(result.Config.MaxLives, 5);
    EXPECT_EQ(result.Config.TimeToNextLife, 30 * 60);
}

TEST(GameConfigurationTest, AWrongValueIsReportedAndKeepsTheFallback) {
    GameConfigurationResult result = GameConfiguration::Parse(
        R"({"MaxLives": 0, "MaxLives_why": "x", "InitialCoins": 50, "Typo": 1})", "cfg.json");
    // Compared with a default-constructed configuration, so the test holds when the default
    // changes. InitialCoins below shows that one bad field does not discard the good ones.
    EXPECT_EQ(result.Config.MaxLives, GameConfiguration{}.MaxLives);
    EXPECT_EQ(result.Config.InitialCoins, 50);
    std::vector<std::string> lines;
    for (const auto& f : result.Faults) lines.push_back(f.ToString());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "cfg.json: field MaxLives: expected a whole number of 1 or more, found 0"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "cfg.json: field Typo: expected only tuning fields and their _why notes, "
                        "found an unknown field"),
              lines.end());
    // The other fourteen fields are missing.
    EXPECT_EQ(result.Faults.size(), 2u + 14u);
}

// Each fixture folder holds one fault; the line names the file, the place and what is wrong.
struct BrokenCase {
    // Folder below kFixtures that is used as the content root.
    const char* folder;
    // The whole fault text. One test compares it for equality, another searches for it in the log.
    const char* line;
};

// Rows, columns, goals and colours are counted from 0 in these texts, levels from 1. For
// short-row, 4 columns give the odd row 1 a width of 4 - 1 = 3, so 2 cells are too few.
const BrokenCase kBroken[] = {
    {"wrong-number",
     "Levels/1.json: level 1, field Number: expected 1 (the number in the file's name), found 2"},
    {"missing-rows",
     "Levels/1.json: level 1, field Tiles: expected at least 4 rows (Rows), found 3 rows"},
    {"short-row",
     "Levels/1.json: level 1, row 1, field Tiles: expected at least 3 cells (Columns - 1, an odd "
     "row), found 2 cells"},
    {"unknown-tile-kind",
     "Levels/1.json: level 1, row 0, column 2, field Kind: expected one of Bubble, RandomBubble, "
     "Blocker, Booster, Collectable, found \"Bubbel\""},
    {"colour-out-of-range",
     "Levels/1.json: level 1, row 2, column 1, field Type: expected a ColorBubbleType from 0 to 9 "
     "or its name (Black, Blue, Brown, Green, Orange, Pink, Purple, Red, White, Yellow), found 12"},
    {"cover-out-of-range",
     "Levels/1.json: level 1, row 0, column 0, field CoverType: expected a CoverType from 0 to 2 "
     "or its name (None, Ice, Cloud), found 3"},
    {"negative-shots",
     "Levels/1.json: level 1, field NumBubbles: expected a whole number of 0 or more, found -1"},
    {"stars-not-ascending",
     "Levels/1.json: level 1, field Star2Score: expected a score above Star1Score (100), found 50"},
    {"unknown-goal-kind",
     "Levels/1.json: level 1, goal 0, field Kind: expected one of CollectBubbles, "
     "CollectCollectables, CollectLeaves, CollectRandomBubbles, found \"CollectStars\""},
    {"negative-goal-amount",
     "Levels/1.json: level 1, goal 0, field Amount: expected a whole number of 0 or more, found "
     "-4"},
    {"missing-field",
     "Levels/1.json: level 1, field IsCircleBombAvailable: expected the field to be present, found "
     "nothing"},
    {"all-as-colour-slot",
     "Levels/1.json: level 1, colour 1, field AvailableColors: expected a ColorBubbleType from 0 "
     "to 9 or its name (Black, Blue, Brown, Green, Orange, Pink, Purple, Red, White, Yellow), "
     "found \"All\""},
    {"unknown-field",
     "Levels/1.json: level 1, field Colums: expected only the fields Number, Rows, Columns, "
     "NumBubbles, Star1Score, Star2Score, Star3Score, BackgroundSprite, Tiles, AvailableColors, "
     "Goals, IsSuperAimAvailable, IsRainbowBombAvailable, IsHorizontalBombAvailable, "
     "IsCircleBombAvailable, found an unknown field \"Colums\""},
    {"no-colour-bubble",
     "Levels/1.json: level 1, field Tiles: expected at least one Bubble or RandomBubble cell on "
     "the board, found none"},
    {"syntax-error",
     "Levels/1.json: level 1: expected a JSON document, found parse error at line 3, column 12: "
     "syntax error while parsing object key - unexpected ','; expected string literal"},
    {"bad-bubble-name",
     "Json/BubbleList.json: level 1, name 1, field Bubbles: expected one of black, blue, brown, "
     "green, orange, pink, purple, red, white, yellow, found \"gren\""},
    {"missing-bubble-element",
     "Json/BubbleList.json: field BubbleList: expected 1 elements (one per level), found 0 "
     "elements"},
    {"level-gap",
     "Levels/2.json: expected level 2 (levels are numbered from 1 without gaps), found no file"},
    // The board holds 8 bubbles and the level gives 10 shots, so 180 is the most it can score;
    // the valid fixture asks exactly that.
    {"stars-out-of-reach",
     "Levels/1.json: level 1, field Star3Score: expected at most 180 (10 for each of the 8 "
     "bubbles on the board and the 10 shots), found 181"},
};

// Faults of the whole content that leave level 1 itself playable.
bool LevelOneStaysPlayable(const std::string& folder) {
    // The first concerns level 2. The second is found when the whole content is checked but not
    // when a single level is looked up, so level 1 is still offered.
    return folder == "level-gap" || folder == "stars-out-of-reach";
}

using BrokenContentTest = ContentTest;

TEST_F(BrokenContentTest, EachFixtureGivesExactlyItsOneFault) {
    for (const auto& tc : kBroken) {
        Resources::SetContentRoot(kFixtures / tc.folder);
        LevelChecker::Report report = LevelChecker::CheckContent();
        // ASSERT, because the next line reads element 0. It ends the whole test, so folders after
        // a failing one are not tried.
        ASSERT_EQ(report.Faults.size(), 1u) << tc.folder;
        EXPECT_EQ(report.Faults[0].ToString(), tc.line) << tc.folder;
    }
}

// A copy of the valid fixture with one edit made to it; each edit gives exactly its faults.
class EditedContentTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // mkdtemp needs the six X at the end and overwrites them in place with a unique suffix, so
        // the string must be writable and is read again afterwards as the folder's name.
        std::string pattern = (fs::temp_directory_path() / "qy_content_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root_ / "Levels", fs::perms::owner_all, ec);
        fs::remove_all(root_);
        ContentTest::TearDown();
    }
    fs::path Fresh(const std::string& name) {
        fs::path dir = root_ / name;
        // The copy leaves the shared fixture untouched. The name must be new within a test, since
        // copying onto files that already exist throws.
        fs::copy(kFixtures / "valid", dir, fs::copy_options::recursive);
        return dir;
    }
    fs::path root_;
};

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    // The file is read completely before it is opened for writing, because trunc empties it.
    std::string text = ReadAll(file);
    auto at = text.find(from);
    // Without this check, a fixture whose text has changed would turn an edit into no edit at all.
    // The ASSERT leaves only Replace, not the test that called it.
    ASSERT_NE(at, std::string::npos) << from;
    // Only the first occurrence is replaced, so the search text must be long enough to hit the
    // intended place first.
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const char* const kLevelOne = "Levels/1.json";

TEST_F(EditedContentTest, EachEditGivesItsFaults) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> edit;
        // All faults the edit must give, in any order; one more or one fewer fails the case.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"columns far too wide",
         [](const fs::path& d) {
             // 2147483647 still fits a 32-bit int, so it is the limit of 32 columns that has to
             // refuse it, not an overflow while reading.
             Replace(d / kLevelOne, "\"Columns\": 4", "\"Columns\": 2147483647");
         },
         {"Levels/1.json: level 1, field Columns: expected a whole number from 2 to 32, found "
          "2147483647"}},
        {"rows far too many",
         [](const fs::path& d) { Replace(d / kLevelOne, "\"Rows\": 3", "\"Rows\": 100000000"); },
         {"Levels/1.json: level 1, field Rows: expected a whole number from 1 to 1000, found "
          "100000000"}},
        {"a field written twice",
         [](const fs::path& d) {
             // Both copies hold 3, so the fault is the repetition itself and not a conflict of
             // values.
             Replace(d / kLevelOne, "\"Rows\": 3,", "\"Rows\": 3, \"Rows\": 3,");
         },
         {"Levels/1.json: level 1, field Rows: expected each field once in its object, found the "
          "field written twice"}},
        {"a background that is no sprite",
         [](const fs::path& d) {
             Replace(d / kLevelOne, "Backgrounds/meadow", "Backgrounds/mars");
         },
         {"Levels/1.json: level 1, field BackgroundSprite: expected a sprite of "
          "Sprites/manifest.json, found \"Backgrounds/mars\""}},
        {"a goal colour on neither the board nor the shots",
         [](const fs::path& d) {
             // The line break, the indent and "Amount" tie the match to the goal, since board
             // cells have a Type as well. The pattern depends on the fixture's layout:
             // reformatting that file makes Replace fail.
             Replace(d / kLevelOne, "\"Type\": \"Red\",\n   \"Amount\"",
                     "\"Type\": \"Green\",\n   \"Amount\"");
         },
         {"Levels/1.json: level 1, goal 0, field Type: expected a colour on the board or in "
          "AvailableColors, found Green"}},
        {"a fish goal with no fish",
         [](const fs::path& d) {
             Replace(d / kLevelOne, "\"Kind\": \"CollectBubbles\",\n   \"Type\": \"Red\"",
                     "\"Kind\": \"CollectCollectables\",\n   \"Type\": \"Fish\"");
         },
         {"Levels/1.json: level 1, goal 0, field Type: expected a kind that is on the board, found "
          "Fish, none on the board"}},
        {"an absurd amount",
         [](const fs::path& d) { Replace(d / kLevelOne, "\"Amount\": 4", "\"Amount\": 4000"); },
         {"Levels/1.json: level 1, goal 0, field Amount: expected at most 18 (the bubbles on the "
          "board and the shots), found 4000"}},
        {"a level named -1",
         [](const fs::path& d) { fs::copy_file(d / kLevelOne, d / "Levels" / "-1.json"); },
         {"Levels/-1.json: expected a file named after its level number, like 12.json, found "
          "\"-1.json\""}},
        {"a level the lookup finds as 2.txt and one as 3",
         [](const fs::path& d) {
             // The list needs one element per level. Growing it to three keeps levels 2 and 3 from
             // adding a list fault to the two expected here.
             Replace(d / "Json/BubbleList.json", "{\n   \"Bubbles\": \"red,blue\"\n  }",
                     "{\"Bubbles\": \"red\"}, {\"Bubbles\": \"red\"}, {\"Bubbles\": \"red\"}");
             // Both copies still say Number 1, which is the fault wanted. That they are reported
             // as levels 2 and 3 shows that a .txt name and a name without an extension count as
             // level files too.
             fs::copy_file(d / kLevelOne, d / "Levels" / "2.txt");
             fs::copy_file(d / kLevelOne, d / "Levels" / "3");
         },
         {"Levels/2.txt: level 2, field Number: expected 2 (the number in the file's name), found "
          "1",
          "Levels/3: level 3, field Number: expected 3 (the number in the file's name), found 1"}},
        {"two files for one level",
         [](const fs::path& d) { fs::copy_file(d / kLevelOne, d / "Levels" / "1.txt"); },
         {"Levels/1.txt: expected one file per level, found a second file; the game loads 1.json"}},
        {"a link that loops",
         [](const fs::path& d) { fs::create_symlink("2.json", d / "Levels" / "2.json"); },
         {"Levels/2.json: expected a readable level file, found Too many levels of symbolic "
          "links"}},
        {"a level that is a pipe",
         [](const fs::path& d) {
             // mkfifo fails if the path exists, so the plain file goes first.
             fs::remove(d / kLevelOne);
             // Opening a pipe for reading normally waits for a writer, so the kind of file has to
             // be checked before it is opened, or the test would hang.
             ASSERT_EQ(mkfifo((d / kLevelOne).c_str(), 0600), 0);
         },
         {"Levels/1.json: expected a readable level file, found not a plain file"}},
        {"no level at all",
         [](const fs::path& d) { fs::remove(d / kLevelOne); },
         {"Levels/: expected at least one level, Levels/1.json, found none"}},
        {"a broken tuning file",
         [](const fs::path& d) { Replace(d / "Config/GameConfiguration.json", "{", "{,"); },
         {}},
        {"a services section missing and a field unknown",
         [](const fs::path& d) {
             // Renaming a section gives two faults, one for the unknown name and one for the
             // section now missing.
             Replace(d / "Config/Services.json", "\"AnalyticsManager\"", "\"Analytics\"");
             // 4294967296 is 2 to the power 32, too large for the limit 2147483647, and the text
             // says so without repeating the number. The second field differs only in case, which
             // shows that field names must match exactly.
             Replace(d / "Config/Services.json", "\"adCd\": 20",
                     "\"adCd\": 4294967296, \"adcd\": 1");
         },
         {"Config/Services.json: Analytics: expected one of ADManager, AnalyticsManager, "
          "AttributionBridge, found an unknown section",
          "Config/Services.json: ADManager, field adCd: expected a whole number of seconds from 0 "
          "to 2147483647, found a whole number out of range",
          "Config/Services.json: ADManager, field adcd: expected one of its known fields, found an "
          "unknown field",
          "Config/Services.json: AnalyticsManager: expected a section of the file, found nothing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index names its folder, so each case starts from its own clean copy. This
        // needs c to be a reference into the array.
        fs::path dir = Fresh(std::to_string(&c - cases));
        c.edit(dir);
        Resources::SetContentRoot(dir);
        LevelChecker::Report report = LevelChecker::CheckContent();
        std::vector<std::string> lines;
        for (const auto& f : report.Faults) lines.push_back(f.ToString());
        // This case is picked out by its name, so the name here and in the table must stay the
        // same. Its empty list of expected lines is not used.
        if (std::string(c.name) == "a broken tuning file") {
            // The syntax error is reported; the exact words are the parser's.
            ASSERT_EQ(lines.size(), 1u);
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(lines[0].rfind("Config/GameConfiguration.json: expected a JSON object", 0),
                      0u)
                << lines[0];
            continue;
        }
        // Both lists are sorted because the order of the faults does not matter here. Duplicates
        // still count, since the vectors must be equal.
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(EditedContentTest, AnUnreadableLevelsFolderIsAFault) {
    fs::path dir = Fresh("unreadable");
    // mkdtemp creates the folder for its owner alone. Others need read and search rights on it, or
    // the child, as another user, would be stopped here before reaching Levels.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir / "Levels", fs::perms::none);
    // Set before the fork, so the child inherits it.
    Resources::SetContentRoot(dir);
    // Root reads every folder: look as nobody, in a child.
    pid_t pid = fork();
    if (pid == 0) {
        // The group is changed first, because after setuid the process may no longer have the
        // right to do it. Exit code 2 tells a failed change of user apart from a wrong result,
        // which is 3.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        LevelChecker::Report report = LevelChecker::CheckContent();
        // _exit skips the exit handlers and buffered output inherited from the parent, so the
        // child does not run the test program's own ending.
        _exit(!report.Faults.empty() && report.Faults[0].ToString().rfind(
                                            "Levels/: expected a readable folder", 0) == 0
                  ? 0
                  : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit status is meaningful only if the child ended normally; a crash in the check fails
    // here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FaultTextTest, AValueNestedDeeplyIsShownAsABoundedExcerpt) {
    // Rows holds 100000 nested arrays where a number belongs, so the fault has to quote a value of
    // 200000 characters.
    std::string deep =
        "{\"Number\": 1, \"Rows\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    LevelLoadResult result = LevelReader::Parse(deep, "deep.json", 1);
    ASSERT_FALSE(result.Faults.empty());
    const std::string line = result.Faults[0].ToString();
    EXPECT_NE(line.find("field Rows"), std::string::npos) << line;
    EXPECT_NE(line.find("[[[[...]]]]"), std::string::npos) << line;
    // The quoted value must be cut, or the line would grow with the input.
    EXPECT_LT(line.size(), 200u);
    // Three levels of nesting are shown whole. In the second case the five brackets stay and the 1
    // inside them becomes "...".
    struct Case {
        const char* json;
        const char* shown;
    } cases[] = {
        {R"({"a":[1,2,{"b":"c"}]})", R"({"a":[1,2,{"b":"c"}]})"},
        {R"([[[[[1]]]]])", R"([[[[[...]]]]])"},
        {R"("text")", R"("text")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonFieldReader::Show(nlohmann::json::parse(c.json)), c.shown) << c.json;
}

TEST_F(BrokenContentTest, ABrokenLevelIsNotOfferedAndLoadsAsNothing) {
    for (const auto& tc : kBroken) {
        if (LevelOneStaysPlayable(tc.folder)) {
            Resources::SetContentRoot(kFixtures / tc.folder);
            // These folders do have a fault, but not one that a lookup of level 1 reports.
            EXPECT_TRUE(FileUtils::FileExists("Levels/1")) << tc.folder;
            continue;
        }
        Resources::SetContentRoot(kFixtures / tc.folder);
        // Cleared for each folder, so the line found below must come from the FileExists call that
        // follows.
        Debug::ClearRecord();
        EXPECT_FALSE(FileUtils::FileExists("Levels/1")) << tc.folder;
        // The reason reaches the log, so a designer can see why the map skips the level. (The
        // whole-list count of the checker is a different line from the one-level lookup.)
        if (std::string(tc.folder) == "missing-bubble-element")
            EXPECT_TRUE(Debug::Contains("expected an element for this level")) << tc.folder;
        else
            EXPECT_TRUE(Debug::Contains(tc.line)) << tc.folder;
    }
    Resources::SetContentRoot(kFixtures / "wrong-number");
    // LoadLevel gives just the missing level; LoadLevelChecked does the same work for this folder
    // but also hands back the reason.
    EXPECT_FALSE(FileUtils::LoadLevel(1).has_value());
    LevelLoadResult checked = FileUtils::LoadLevelChecked(1);
    EXPECT_FALSE(checked.Level.has_value());
    EXPECT_EQ(checked.Faults.size(), 1u);
}

TEST_F(BrokenContentTest, ValidFixtureIsOfferedAndMissingLevelsAreSilent) {
    Resources::SetContentRoot(kFixtures / "valid");
    EXPECT_TRUE(FileUtils::FileExists("Levels/1"));
    EXPECT_TRUE(FileUtils::LoadLevel(1).has_value());
    // Loading the valid level may have logged something, so the record is emptied before the
    // silence is tested.
    Debug::ClearRecord();
    EXPECT_FALSE(FileUtils::LoadLevel(2).has_value());
    EXPECT_FALSE(FileUtils::FileExists("Levels/2"));
    // A level that is not there is no fault and leaves no line, while a broken one is logged.
    EXPECT_TRUE(Debug::Lines().empty());
    // A key must be "Levels/" and a plain number. Refused are a leading zero, a trailing letter,
    // no number, a number without the folder, and Json/BubbleList, although that file exists in
    // the fixture.
    for (const char* key : {"Levels/01", "Levels/1x", "Levels/", "Json/BubbleList", "1"})
        EXPECT_FALSE(FileUtils::FileExists(key)) << key;
}

TEST(LevelRecordTest, KeysTextsAndAuthoringDefaults) {
    EXPECT_EQ(FileUtils::LevelKey(7), "Levels/7");
    EXPECT_EQ(FileUtils::LevelKey(12), "Levels/12");
    EXPECT_EQ(GoalText(CollectBubblesGoal{ColorBubbleType::Red, 12}), "Collect 12 red bubbles");
    EXPECT_EQ(GoalText(CollectBubblesGoal{ColorBubbleType::All, 30}), "Collect 30 all bubbles");
    // The text names the random slot and leaves out the colour Blue.
    EXPECT_EQ(
        GoalText(CollectRandomBubblesGoal{RandomBubbleType::Random2, ColorBubbleType::Blue, 8}),
        "Collect 8 random2 bubbles");
    // The kind, Fish, does not appear in the text either.
    EXPECT_EQ(GoalText(CollectCollectablesGoal{CollectableBubbleType::Fish, 3}),
              "Collect 3 collectables");
    EXPECT_EQ(GoalText(CollectLeavesGoal{5}), "Collect 5 leaves");
    LevelInfo info;
    info.Initialize();
    // Ten colours and All, which comes last. These are defaults for authoring: a level file that
    // lists All among its colours is refused, as the all-as-colour-slot fixture shows.
    ASSERT_EQ(info.AvailableColors.size(), 11u);
    EXPECT_EQ(info.AvailableColors.front(), ColorBubbleType::Black);
    EXPECT_EQ(info.AvailableColors.back(), ColorBubbleType::All);
    EXPECT_TRUE(info.IsSuperAimAvailable && info.IsRainbowBombAvailable &&
                info.IsHorizontalBombAvailable && info.IsCircleBombAvailable);
}

TEST(LevelRecordTest, NullCellsNumbersAndNamesAndIgnoredExtras) {
    // Enumerations by number or by name; cells beyond a row's width and rows beyond Rows are
    // ignored, whatever they hold.
    const char* text = R"({
      "Number": 5, "Rows": 2, "Columns": 3, "NumBubbles": 9,
      "Star1Score": 1, "Star2Score": 2, "Star3Score": 3, "BackgroundSprite": "b",
      "Tiles": [
        {"Tiles": [null, {"Kind": "Bubble", "Type": 7, "CoverType": "Ice"},
                   {"Kind": "Collectable", "Type": "Fish"}, "ignored"]},
        {"Tiles": [{"Kind": "Booster", "BubbleType": 2}, {"Kind": "RandomBubble", "Type": "Random10", "CoverType": 2}]},
        "ignored"
      ],
      "AvailableColors": [7, "Blue", 7],
      "Goals": [{"Kind": "CollectLeaves", "Amount": 0}, {"Kind": "CollectRandomBubbles", "Type": 1, "Amount": 4}],
      "IsSuperAimAvailable": false, "IsRainbowBombAvailable": true,
      "IsHorizontalBombAvailable": false, "IsCircleBombAvailable": true, "_note": "fine"
    })";
    LevelLoadResult result = LevelReader::Parse(text, "t.json", 5);
    for (const auto& fault : result.Faults) ADD_FAILURE() << fault.ToString();
    ASSERT_TRUE(result.Ok());
    const LevelInfo& l = *result.Level;
    EXPECT_EQ(l.Tiles[0].Tiles.size(), 3u);
    // null stands for an empty cell and still takes its place in the row.
    EXPECT_EQ(l.Tiles[0].Tiles[0], TileEntry());
    EXPECT_EQ(l.Tiles[0].Tiles[1], TileEntry(BubbleTileInfo{ColorBubbleType::Red, CoverType::Ice}));
    EXPECT_EQ(l.Tiles[1].Tiles[0], TileEntry(BoosterTileInfo{BoosterBubbleType::ColorBomb}));
    EXPECT_EQ(l.Tiles[1].Tiles[1],
              TileEntry(RandomBubbleTileInfo{RandomBubbleType::Random10, CoverType::Cloud}));
    // The repeated Red stays, and so does the order.
    EXPECT_EQ(l.AvailableColors,
              (std::vector<ColorBubbleType>{ColorBubbleType::Red, ColorBubbleType::Blue,
                                            ColorBubbleType::Red}));
    EXPECT_EQ(std::get<CollectRandomBubblesGoal>(l.Goals[1]).Type, RandomBubbleType::Random2);
}

TEST(LevelRecordTest, GarbageNeverCrashesAndAlwaysSaysWhy) {
    // No text at all, the wrong kind of document, missing fields, a field of the wrong type, a
    // number too large for 32 bits, a fraction, and bytes that are not UTF-8.
    for (const char* text : {"", "[]", "null", "{\"Number\": 1}", "{\"Tiles\": 5}",
                             "{\"Rows\": 99999999999, \"Columns\": 1.5}", "\xff\xfe"}) {
        LevelLoadResult result = LevelReader::Parse(text, "g.json", 1);
        EXPECT_FALSE(result.Level.has_value()) << text;
        // A refusal without a reason would leave the author of a level nothing to go by.
        EXPECT_FALSE(result.Faults.empty()) << text;
    }
}

TEST(BubbleListTest, PresetNamesSplitAtCommasAndEmptyMeansNoPreset) {
    // Level n reads element n - 1. The bad third and fourth elements do not spoil levels 1 and 2,
    // because ParseLevel judges only the element it is asked for.
    const char* text = R"({"BubbleList": [{"Bubbles": "red,blue,red"}, {"Bubbles": ""},
                                          {"Bubbles": "red,,blue"}, {"Bubbles": "Red"}]})";
    auto first = BubbleListReader::ParseLevel(text, "b.json", 1);
    ASSERT_TRUE(first.Ok());
    EXPECT_EQ(*first.Names, (std::vector<std::string>{"red", "blue", "red"}));
    auto second = BubbleListReader::ParseLevel(text, "b.json", 2);
    ASSERT_TRUE(second.Ok());
    // The empty string gives an empty list, not a list with one empty name; between two commas, an
    // empty name is a fault.
    EXPECT_TRUE(second.Names->empty());
    EXPECT_FALSE(BubbleListReader::ParseLevel(text, "b.json", 3).Ok());  // an empty name
    EXPECT_FALSE(BubbleListReader::ParseLevel(text, "b.json", 4).Ok());  // names are lower case
    auto missing = BubbleListReader::ParseLevel(text, "b.json", 5);
    ASSERT_EQ(missing.Faults.size(), 1u);
    EXPECT_EQ(missing.Faults[0].ToString(),
              "b.json: level 5, field BubbleList: expected an element for this level (element 4), "
              "found 4 elements");
}

}  // namespace
}  // namespace qy
