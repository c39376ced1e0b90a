/*
 * Checks the text form of a level: parsing it to a LevelSource, printing it back, turning it into
 * the JSON record the game loads, and comparing it with that record and the bubble list. One full
 * sample, kFullSource, feeds most tests; the error cases swap one piece of it and expect a fault
 * on a given line. Line numbers in those cases count from the sample's first "#" line, so a line
 * added to or removed from the sample shifts them.
 */
#include "level/content/LevelSource.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/content/LevelReader.hpp"

namespace qy {
namespace {

// Every header key, every goal kind, notes of two names and a board with covers on colours and
// on random slots.
constexpr const char* kFullSource = R"(# Level 7: a stone to shoot around,
# and a fish to free.
# _stars: 40 bubbles and 15 shots make at most 550.
level 7
shots 15
stars 300 450 520
background bg_meadow
colors red blue yellow
goal red 6
goal all 1
goal random2 4
goal fish 1
goal leaves 3
boosters superaim circle
preset red,red,blue
board
r r *b b ~y y 1 *2 ~3 F
 r r b b S y y 1 2
. . . . . . . . . .
)";

// Reports each parse error as a non-fatal failure and then returns an empty record, so a broken
// source gives readable messages instead of a dereference of a missing Source.
LevelSource ParseOk(std::string_view text) {
    LevelSourceResult parsed = ParseLevelSource(text);
    for (const auto& e : parsed.Errors) ADD_FAILURE() << e.Line << ": " << e.Message;
    return parsed.Ok() ? *parsed.Source : LevelSource{};
}

TEST(LevelSourceTest, HeaderLinesFillTheRecord) {
    const LevelSource source = ParseOk(kFullSource);
    const LevelInfo& info = source.Info;
    EXPECT_EQ(info.Number, 7);
    EXPECT_EQ(info.NumBubbles, 15);
    EXPECT_EQ(info.Star1Score, 300);
    EXPECT_EQ(info.Star3Score, 520);
    EXPECT_EQ(info.BackgroundSprite, "bg_meadow");
    EXPECT_EQ(info.AvailableColors,
              (std::vector{ColorBubbleType::Red, ColorBubbleType::Blue, ColorBubbleType::Yellow}));
    // Goals are compared in source order. A random-slot goal names no colour in the text, and its
    // record is expected to carry Black in that field.
    const std::vector<LevelGoal> goals = {
        CollectBubblesGoal{ColorBubbleType::Red, 6}, CollectBubblesGoal{ColorBubbleType::All, 1},
        CollectRandomBubblesGoal{RandomBubbleType::Random2, ColorBubbleType::Black, 4},
        CollectCollectablesGoal{CollectableBubbleType::Fish, 1}, CollectLeavesGoal{3}};
    EXPECT_EQ(info.Goals, goals);
    // Each word on the boosters line turns on one flag; the two flags not named there must stay
    // off.
    EXPECT_TRUE(info.IsSuperAimAvailable);
    EXPECT_FALSE(info.IsRainbowBombAvailable);
    EXPECT_FALSE(info.IsHorizontalBombAvailable);
    EXPECT_TRUE(info.IsCircleBombAvailable);
    EXPECT_EQ(source.Preset, "red,red,blue");
    // Rows are the board's lines, Columns the widest even row; a trailing empty row stays.
    EXPECT_EQ(info.Rows, 3);
    // The even rows hold 10 marks and the indented odd row 9, so the width comes out as 10.
    EXPECT_EQ(info.Columns, 10);
    // The ninth mark of the first row is "~3": the tilde gives the cloud cover and the digit the
    // random slot.
    EXPECT_EQ(std::get<RandomBubbleTileInfo>(*info.Tiles[0].Tiles[8]),
              (RandomBubbleTileInfo{RandomBubbleType::Random3, CoverType::Cloud}));
    using Notes = std::vector<std::pair<std::string, std::string>>;
    // Comment lines without a name are joined by a space under "_about", while "# _stars:" starts
    // a note of its own. The leading "# " is not part of the text.
    EXPECT_EQ(source.Notes,
              (Notes{{"_about", "Level 7: a stone to shoot around, and a fish to free."},
                     {"_stars", "40 bubbles and 15 shots make at most 550."}}));
}

// Printing and reading back gives the same level, and the record text is what the game's own
// reader makes of the source.
TEST(LevelSourceTest, PrintReadsBackAndTheRecordLoadsAsTheSameLevel) {
    const LevelSource source = ParseOk(kFullSource);
    // Compares whole records, so a field the printer forgets shows up here as soon as the sample
    // sets it to something other than its default.
    EXPECT_EQ(ParseOk(PrintLevelSource(source)), source);

    const std::string record = LevelRecordText(source);
    // The file name and the 7 go to the reader together with the text; the level inside the record
    // is 7 as well.
    LevelLoadResult loaded = LevelReader::Parse(record, "Levels/7.json", 7);
    ASSERT_TRUE(loaded.Ok()) << (loaded.Faults.empty() ? "" : loaded.Faults[0].ToString());
    EXPECT_EQ(*loaded.Level, source.Info);
    // LevelInfo has no notes to compare, so they are read back from the record text separately.
    EXPECT_EQ(ReadLevelNotes(record), source.Notes);
}

TEST(LevelSourceTest, OmittedBoostersAndPresetMeanNone) {
    const LevelSource source = ParseOk(
        "level 1\nshots 5\nstars 1 2 3\nbackground bg\ncolors red\ngoal red 1\nboard\nr r\n");
    EXPECT_FALSE(source.Info.IsSuperAimAvailable || source.Info.IsRainbowBombAvailable ||
                 source.Info.IsHorizontalBombAvailable || source.Info.IsCircleBombAvailable);
    EXPECT_EQ(source.Preset, "");
    EXPECT_TRUE(source.Notes.empty());
    const std::string printed = PrintLevelSource(source);
    // The printer has to leave out the line altogether, not print the key with nothing after it.
    EXPECT_EQ(printed.find("boosters"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("preset"), std::string::npos) << printed;
}

// One edit of kFullSource and the first fault it must cause. The replaced text may span several
// lines, and so may its replacement.
struct BadSource {
    const char* name;
    const char* replace;  // a line of kFullSource ...
    const char* with;     // ... and what it becomes ("" drops it)
    int line;
    const char* message;
};

class LevelSourceErrorTest : public ::testing::TestWithParam<BadSource> {};

// A fault names its line in the file and what is wrong there.
TEST_P(LevelSourceErrorTest, NamesTheLineAndTheFault) {
    std::string text = kFullSource;
    // The newline makes the match end at a line end, and it goes away with the text, so dropping a
    // line leaves no blank one behind to disturb the count.
    const std::string target = std::string(GetParam().replace) + "\n";
    const auto at = text.find(target);
    ASSERT_NE(at, std::string::npos);
    const std::string with = *GetParam().with ? std::string(GetParam().with) + "\n" : "";
    text.replace(at, target.size(), with);
    LevelSourceResult parsed = ParseLevelSource(text);
    EXPECT_FALSE(parsed.Ok());
    ASSERT_FALSE(parsed.Errors.empty());
    // Only the first error is compared. An edit may cause more than one, as a misspelt "shots"
    // also leaves the level without that key, so the order of the errors matters here.
    EXPECT_EQ(parsed.Errors[0].Line, GetParam().line);
    EXPECT_NE(parsed.Errors[0].Message.find(GetParam().message), std::string::npos)
        << parsed.Errors[0].Message;
}

// A missing key is expected on the board line: without "stars" the board moves up from 16 to 15,
// and without the five goal lines to 11. With no board, the fault falls just past the last line,
// 15 + 1 = 16. For a key given twice, the second one is at fault. Board rows keep their line in
// the file, so the second row is 18.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelSourceErrorTest,
    ::testing::Values(
        BadSource{"UnknownKey", "shots 15", "shot 15", 5, "unknown key \"shot\""},
        BadSource{"GivenTwice", "shots 15", "shots 15\nshots 16", 6, "\"shots\" is given twice"},
        BadSource{"NotANumber", "shots 15", "shots many", 5, "one whole number"},
        BadSource{"NegativeShots", "shots 15", "shots -3", 5, "one whole number"},
        BadSource{"LevelZero", "level 7", "level 0", 4, "from 1"},
        BadSource{"TwoStars", "stars 300 450 520", "stars 300 450", 6, "three scores"},
        BadSource{"UnknownColour", "colors red blue yellow", "colors red blu", 8,
                  "unknown colour \"blu\""},
        BadSource{"UnknownGoal", "goal red 6", "goal reds 6", 9, "unknown goal \"reds\""},
        BadSource{"GoalWithoutAmount", "goal red 6", "goal red", 9, "how many"},
        BadSource{"UnknownBooster", "boosters superaim circle", "boosters superaim bomb", 14,
                  "unknown booster \"bomb\""},
        BadSource{"PresetColour", "preset red,red,blue", "preset red,,blue", 15,
                  "unknown colour \"\" in the preset"},
        BadSource{"MissingStars", "stars 300 450 520", "", 15, "no \"stars\" line"},
        BadSource{"MissingGoal",
                  "goal red 6\ngoal all 1\ngoal random2 4\ngoal fish 1\ngoal "
                  "leaves 3",
                  "", 11, "no \"goal\" line"},
        BadSource{"NoBoard",
                  "board\nr r *b b ~y y 1 *2 ~3 F\n r r b b S y y 1 2\n. . . . . . . "
                  ". . .",
                  "", 16, "no \"board\" line"},
        BadSource{"BadMarkOnItsFileLine", " r r b b S y y 1 2", " r r b b S y y 1 x", 18,
                  "unknown mark 'x'"},
        BadSource{"LeavesRow", "board", "board\nleaves: ^ ^", 17, "goal leaves N"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSourceTest, PresetGoesIntoItsElementAndTheListGrows) {
    const std::string list =
        "{\n  \"BubbleList\": [\n    {\"Bubbles\": \"red\"},\n    {\"Bubbles\": \"blue\"}\n  "
        "]\n}\n";
    // Levels count from 1, so level 2 is the second element. The whole text is compared because
    // the layout around the changed value must be kept.
    const auto second = SetBubbleListPreset(list, 2, "green,green");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second,
              "{\n  \"BubbleList\": [\n    {\"Bubbles\": \"red\"},\n    {\"Bubbles\": "
              "\"green,green\"}\n  ]\n}\n");
    // Level 4 in a list of two needs two new elements: the third is filled with an empty preset
    // and the fourth takes the value.
    const auto fourth = SetBubbleListPreset(list, 4, "red");
    ASSERT_TRUE(fourth.has_value());
    const auto elements = nlohmann::json::parse(*fourth)["BubbleList"];
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[1]["Bubbles"], "blue");
    EXPECT_EQ(elements[2]["Bubbles"], "");
    EXPECT_EQ(elements[3]["Bubbles"], "red");
    // A root that is not an object and a level number below 1 both give no result.
    EXPECT_FALSE(SetBubbleListPreset("[1, 2]", 1, "red").has_value());
    EXPECT_FALSE(SetBubbleListPreset(list, 0, "red").has_value());
}

TEST(LevelSourceTest, DifferencesNameTheFieldsThatDrifted) {
    LevelSource source = ParseOk(kFullSource);
    const std::string record = LevelRecordText(source);
    std::string list = "{\"BubbleList\": [";
    // Seven elements, since the sample is level 7 and its preset belongs in the seventh.
    for (int i = 1; i <= 7; ++i) list += std::string(i > 1 ? "," : "") + "{\"Bubbles\": \"\"}";
    list += "]}";
    const auto listWithPreset = SetBubbleListPreset(list, 7, source.Preset);
    ASSERT_TRUE(listWithPreset.has_value());
    EXPECT_TRUE(LevelSourceDifferences(source, record, *listWithPreset).empty());

    // The record and the list stay as they were and the source drifts. The cleared cell is the
    // stone in the second row.
    LevelSource changed = source;
    changed.Info.Tiles[1].Tiles[4] = std::nullopt;
    changed.Info.NumBubbles = 16;
    changed.Preset = "blue";
    EXPECT_EQ(LevelSourceDifferences(changed, record, *listWithPreset),
              (std::vector<std::string>{"NumBubbles", "Tiles", "preset"}));
    // This list still has an empty seventh preset, so it alone is at odds with the source.
    EXPECT_EQ(LevelSourceDifferences(source, record, list), (std::vector<std::string>{"preset"}));
    // With an empty record each top-level key of the real one counts as a difference, while the
    // matching list adds none.
    EXPECT_EQ(LevelSourceDifferences(source, "{}", *listWithPreset).size(),
              nlohmann::json::parse(record).size());
}

}  // namespace
}  // namespace qy
