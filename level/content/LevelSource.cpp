/*
 * Reads and writes the line-based text form of a level and ties it to two JSON texts, the level
 * record and the bubble list. ParseLevelSource runs a SourceReader over the header lines, gives
 * the rows after "board" to the board notation, and returns a source only when no error was found.
 * PrintLevelSource goes the other way, and LevelRecordText writes the same data as JSON in a fixed
 * layout. SetBubbleListPreset puts a preset into the bubble list, and LevelSourceDifferences
 * compares a source with both JSON texts.
 */
#include "level/content/LevelSource.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "level/board/BubbleTypes.hpp"
#include "level/content/BoardText.hpp"
#include "level/content/TextWords.hpp"

namespace qy {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The note name for comment text that comes before any named note. PrintLevelSource prints such a
// note without its name, and Comment supplies the name again on reading.
constexpr std::string_view kAbout = "_about";
// Notes are wrapped to this width when printed; reading joins the lines with single spaces.
constexpr std::size_t kNoteWidth = 86;

struct BoosterWord {
    std::string_view Word;
    bool LevelInfo::*Flag;
};
// One table serves reading and printing through the member pointers. A new entry must also be
// added by hand to the error text in Boosters and to the flags in LevelRecordText.
constexpr BoosterWord kBoosters[] = {
    {"superaim", &LevelInfo::IsSuperAimAvailable},
    {"rainbow", &LevelInfo::IsRainbowBombAvailable},
    {"horizontal", &LevelInfo::IsHorizontalBombAvailable},
    {"circle", &LevelInfo::IsCircleBombAvailable},
};

// Accepts a word only when all of it is a whole number from 0 up that fits an int. For "12x"
// from_chars stops at the x, so ptr is not end; "-3" parses but is below 0; a number that is too
// large sets ec.
std::optional<int> Number(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0) return std::nullopt;
    return value;
}

std::optional<ColorBubbleType> Colour(std::string_view word) {
    return ColorFromBubbleListName(word);
}

std::string ColourWord(ColorBubbleType type) {
    return std::string(BubbleListName(type));
}

// Turns the word after "goal" into a goal. The three fixed words are tried first, then the
// colours, then the random slots by their lower-case names. A word that fits none gives nullopt,
// and the caller reports it.
std::optional<LevelGoal> Goal(const std::string& what, int amount) {
    if (what == "all") return CollectBubblesGoal{ColorBubbleType::All, amount};
    if (what == "fish") return CollectCollectablesGoal{CollectableBubbleType::Fish, amount};
    if (what == "leaves") return CollectLeavesGoal{amount};
    if (auto c = Colour(what)) return CollectBubblesGoal{*c, amount};
    for (int i = 0; i < EnumCount<RandomBubbleType>(); ++i) {
        const auto slot = static_cast<RandomBubbleType>(i);
        if (what == LowerCaseName(slot))
            return CollectRandomBubblesGoal{slot, ColorBubbleType::Black, amount};
    }
    return std::nullopt;
}

// std::visit needs a call for each goal type, so a type added to LevelGoal does not compile until
// it has a line here. Goal needs the matching word, which the compiler does not check.
std::string GoalLine(const LevelGoal& goal) {
    struct Visitor {
        std::string operator()(const CollectBubblesGoal& g) const {
            const std::string what = g.Type == ColorBubbleType::All ? "all" : ColourWord(g.Type);
            return "goal " + what + " " + std::to_string(g.Amount);
        }
        std::string operator()(const CollectCollectablesGoal& g) const {
            return "goal fish " + std::to_string(g.Amount);
        }
        std::string operator()(const CollectLeavesGoal& g) const {
            return "goal leaves " + std::to_string(g.Amount);
        }
        std::string operator()(const CollectRandomBubblesGoal& g) const {
            return "goal " + LowerCaseName(g.Type) + " " + std::to_string(g.Amount);
        }
    };
    return std::visit(Visitor{}, goal);
}

// Reads the header, collecting faults; the board is handed to the board notation.
class SourceReader {
  public:
    // The result must outlive the reader: errors go straight into it, while the level is built up
    // in source_ and moved over at the end. A reader serves one text, since the keys it has seen
    // are not reset.
    explicit SourceReader(LevelSourceResult& result) : result_(result) {}

    void Read(std::string_view text) {
        std::vector<std::string_view> lines;
        // The bound is <= so that what follows the last newline counts as a line even when it is
        // empty: "a\nb" gives 2 lines, and "a\n" gives "a" and an empty one.
        for (std::size_t start = 0; start <= text.size();) {
            const auto end = text.find('\n', start);
            const auto stop = end == std::string_view::npos ? text.size() : end;
            lines.push_back(text.substr(start, stop - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        std::size_t boardStart = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            line_ = static_cast<int>(i) + 1;
            const std::string_view line = TrimBlanks(lines[i]);
            if (line.empty()) continue;
            if (line.front() == '#') {
                Comment(line.substr(1));
                continue;
            }
            const auto words = SplitWords(line);
            if (words.size() == 1 && words[0] == "board") {
                // The index of the first row, counted from 0, is also the number of the board
                // line, counted from 1. A board line at index 7 gives 8, which line_ takes over
                // below. Without a board line, line_ ends up on the last line of the text.
                boardStart = i + 1;
                seenBoard_ = true;
                break;
            }
            Header(words);
        }
        line_ = static_cast<int>(boardStart);
        Required();
        if (seenBoard_)
            Board(lines, boardStart);
        else
            Fail("no \"board\" line: the rows follow a line \"board\"");
        // An error in the header or in the board leaves Source unset.
        if (result_.Errors.empty()) result_.Source = std::move(source_);
    }

  private:
    void Fail(std::string message) { result_.Errors.push_back({line_, std::move(message)}); }

    bool Seen(const std::string& key) const {
        for (const auto& k : seen_)
            if (k == key) return true;
        return false;
    }

    void Comment(std::string_view text) {
        text = TrimBlanks(text);
        // "# _name: text" starts a note of that name; other comments continue the current one.
        if (text.starts_with('_')) {
            const auto colon = text.find(':');
            // Without a colon this is the whole text, but the test below then fails and the line
            // stays ordinary note text. A lone "_" is no name either, nor is one with a blank
            // inside, so "_see below: x" is text as well.
            const auto name = text.substr(0, colon);
            if (colon != std::string_view::npos && name.size() > 1 &&
                name.find_first_of(" \t") == std::string_view::npos) {
                source_.Notes.push_back({std::string(name), ""});
                text = TrimBlanks(text.substr(colon + 1));
            }
        }
        if (text.empty()) return;
        if (source_.Notes.empty()) source_.Notes.push_back({std::string(kAbout), ""});
        std::string& note = source_.Notes.back().second;
        if (!note.empty()) note += ' ';
        note += text;
    }

    void Header(const std::vector<std::string>& words) {
        const std::string& key = words[0];
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (key == "board") {
            Fail("\"board\" stands alone on its line");
            return;
        }
        // goal is the one key that may repeat, each line adding a goal. The others are remembered
        // before their values are checked, so that Required does not report a malformed line again
        // as missing.
        if (key != "goal") {
            if (Seen(key)) {
                Fail("\"" + key + "\" is given twice");
                return;
            }
            seen_.push_back(key);
        }
        LevelInfo& info = source_.Info;
        if (key == "level") {
            if (auto n = One(key, args, 1)) info.Number = *n;
        } else if (key == "shots") {
            if (auto n = One(key, args, 0)) info.NumBubbles = *n;
        } else if (key == "stars") {
            Stars(args);
        } else if (key == "background") {
            if (args.size() != 1)
                Fail("\"background\" takes one sprite key, e.g. background bg_meadow");
            else
                info.BackgroundSprite = args[0];
        } else if (key == "colors") {
            Colours(args);
        } else if (key == "goal") {
            GoalArgs(args);
        } else if (key == "boosters") {
            Boosters(args);
        } else if (key == "preset") {
            Preset(args);
        } else {
            // Takes back the key pushed above, so that a second use is again called unknown and
            // not given twice. There is always one to remove, because goal never gets to this
            // branch.
            seen_.pop_back();
            Fail("unknown key \"" + key +
                 "\" (known: level, shots, stars, background, colors, goal, boosters, preset, "
                 "board)");
        }
    }

    // Reads the single number of level (from 1) and of shots (from 0). For "level 0" the message
    // ends in: takes one whole number from 1, not "0". With no argument at all, the part after the
    // comma is left out.
    std::optional<int> One(const std::string& key, const std::vector<std::string>& args,
                           int least) {
        std::optional<int> n = args.size() == 1 ? Number(args[0]) : std::nullopt;
        if (!n || *n < least) {
            Fail("\"" + key + "\" takes one whole number" + (least > 0 ? " from 1" : "") +
                 (args.empty() ? "" : ", not \"" + Joined(args) + "\""));
            return std::nullopt;
        }
        return n;
    }

    static std::string Joined(const std::vector<std::string>& args) {
        std::string s;
        for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
        return s;
    }

    // Words that are not numbers are left out of scores, so both counts are tested: "300 x 580"
    // gives 2 scores from 3 words, and "300 450 580 x" gives 3 scores from 4. Whether the scores
    // rise is not compared here; LevelReader does that on the record.
    void Stars(const std::vector<std::string>& args) {
        std::vector<int> scores;
        for (const auto& a : args)
            if (auto n = Number(a)) scores.push_back(*n);
        if (args.size() != 3 || scores.size() != 3) {
            Fail("\"stars\" takes three scores, e.g. stars 300 450 580");
            return;
        }
        source_.Info.Star1Score = scores[0];
        source_.Info.Star2Score = scores[1];
        source_.Info.Star3Score = scores[2];
    }

    void Colours(const std::vector<std::string>& args) {
        if (args.empty()) Fail("\"colors\" names at least one colour");
        for (const auto& a : args) {
            if (auto c = Colour(a))
                source_.Info.AvailableColors.push_back(*c);
            else
                Fail("unknown colour \"" + a +
                     "\" (black blue brown green orange pink purple red white yellow)");
        }
    }

    void GoalArgs(const std::vector<std::string>& args) {
        // Set before the arguments are checked, so a bad goal line is not reported as a missing
        // one too.
        sawGoal_ = true;
        std::optional<int> amount = args.size() == 2 ? Number(args[1]) : std::nullopt;
        if (!amount) {
            Fail("\"goal\" takes what to collect and how many, e.g. goal red 15");
            return;
        }
        if (auto goal = Goal(args[0], *amount))
            source_.Info.Goals.push_back(*goal);
        else
            Fail("unknown goal \"" + args[0] +
                 "\" (a colour, random1..random10, fish, leaves, or all)");
    }

    void Boosters(const std::vector<std::string>& args) {
        for (const auto& a : args) {
            bool known = false;
            for (const auto& b : kBoosters) {
                if (a != b.Word) continue;
                source_.Info.*b.Flag = true;
                known = true;
            }
            if (!known) Fail("unknown booster \"" + a + "\" (superaim rainbow horizontal circle)");
        }
    }

    void Preset(const std::vector<std::string>& args) {
        if (args.size() != 1) {
            Fail("\"preset\" takes colour names joined by commas, without blanks: red,red,blue");
            return;
        }
        const std::string& text = args[0];
        // Each name is checked, but the text is stored as it was given. For "red,red,blue" start
        // is 0, then 4, then 8; there find returns npos, and the oversized count npos - start
        // makes substr run to the end.
        for (std::size_t start = 0;;) {
            const auto comma = text.find(',', start);
            const std::string name = text.substr(start, comma - start);
            if (!Colour(name)) {
                Fail("unknown colour \"" + name + "\" in the preset");
                return;
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        source_.Preset = text;
    }

    // Boosters and preset are optional and so not listed. A missing line has no place of its own,
    // so these errors carry the number of the board line, or of the last line when there is no
    // board.
    void Required() {
        for (const char* key : {"level", "shots", "stars", "background", "colors"})
            if (!Seen(key)) Fail(std::string("no \"") + key + "\" line");
        if (!sawGoal_) Fail("no \"goal\" line");
    }

    void Board(const std::vector<std::string_view>& lines, std::size_t start) {
        std::string text;
        for (std::size_t i = start; i < lines.size(); ++i) {
            if (i > start) text += '\n';
            text += lines[i];
        }
        // start counts from 0 and lines are numbered from 1, so the first row is line start + 1.
        // Passing it on lets board errors name lines of the whole text.
        BoardTextResult board = ParseBoardText(text, static_cast<int>(start) + 1);
        if (!board.Ok()) {
            result_.Errors.push_back({board.Error->Line, board.Error->Message});
            return;
        }
        if (!board.Board->Leaves.empty()) {
            result_.Errors.push_back(
                {static_cast<int>(start) + 1,
                 "a level's leaves come from its \"goal leaves N\" line, not a leaves: row"});
            return;
        }
        if (board.Board->Info.Rows == 0) {
            line_ = static_cast<int>(start);
            Fail("the board has no rows");
            return;
        }
        // Only the size and the tiles are taken over; the rest of Info comes from the header and
        // must not be overwritten.
        source_.Info.Rows = board.Board->Info.Rows;
        source_.Info.Columns = board.Board->Info.Columns;
        source_.Info.Tiles = std::move(board.Board->Info.Tiles);
    }

    LevelSourceResult& result_;
    LevelSource source_;
    std::vector<std::string> seen_;
    int line_ = 0;
    bool seenBoard_ = false;
    bool sawGoal_ = false;
};

// Prints a note as "#" lines of at most kNoteWidth bytes; the 1 in the test counts the blank
// before the word. The first word stays with the prefix whatever its length. A word that is too
// long by itself goes out whole on a line that exceeds the width, and an empty note gives just the
// prefix.
void WrapNote(std::string& out, const std::string& prefix, const std::string& text) {
    std::string line = "#" + prefix;
    bool empty = true;
    for (const std::string& word : SplitWords(text)) {
        if (!empty && line.size() + 1 + word.size() > kNoteWidth) {
            out += line + "\n";
            line = "#";
        }
        line += " " + word;
        empty = false;
    }
    out += line + "\n";
}

// Writes a cell with the keys that LevelReader expects, and an empty cell as null. ordered_json
// keeps the keys in the order given, so Kind comes first.
ordered_json CellJson(const TileEntry& entry) {
    if (!entry) return nullptr;
    struct Visitor {
        ordered_json operator()(const BubbleTileInfo& t) const {
            return {{"Kind", "Bubble"},
                    {"Type", EnumName(t.Type)},
                    {"CoverType", EnumName(t.CoverType)}};
        }
        ordered_json operator()(const RandomBubbleTileInfo& t) const {
            return {{"Kind", "RandomBubble"},
                    {"Type", EnumName(t.Type)},
                    {"CoverType", EnumName(t.CoverType)}};
        }
        ordered_json operator()(const BlockerTileInfo& t) const {
            return {{"Kind", "Blocker"}, {"BubbleType", EnumName(t.BubbleType)}};
        }
        ordered_json operator()(const BoosterTileInfo& t) const {
            return {{"Kind", "Booster"}, {"BubbleType", EnumName(t.BubbleType)}};
        }
        ordered_json operator()(const CollectableTileInfo& t) const {
            return {{"Kind", "Collectable"}, {"Type", EnumName(t.Type)}};
        }
    };
    return std::visit(Visitor{}, *entry);
}

// ConcreteType is left out, because LevelReader does not count it among the known fields.
ordered_json GoalJson(const LevelGoal& goal) {
    struct Visitor {
        ordered_json operator()(const CollectBubblesGoal& g) const {
            return {{"Kind", "CollectBubbles"}, {"Type", EnumName(g.Type)}, {"Amount", g.Amount}};
        }
        ordered_json operator()(const CollectCollectablesGoal& g) const {
            return {
                {"Kind", "CollectCollectables"}, {"Type", EnumName(g.Type)}, {"Amount", g.Amount}};
        }
        ordered_json operator()(const CollectLeavesGoal& g) const {
            return {{"Kind", "CollectLeaves"}, {"Amount", g.Amount}};
        }
        ordered_json operator()(const CollectRandomBubblesGoal& g) const {
            return {
                {"Kind", "CollectRandomBubbles"}, {"Type", EnumName(g.Type)}, {"Amount", g.Amount}};
        }
    };
    return std::visit(Visitor{}, goal);
}

// One value on one line with a blank after every ',' and ':' as in the shipped files.
std::string Inline(const ordered_json& value) {
    if (value.is_object()) {
        std::string s = "{";
        bool first = true;
        for (const auto& [key, v] : value.items()) {
            s += (first ? "" : ", ") + json(key).dump() + ": " + Inline(v);
            first = false;
        }
        return s + "}";
    }
    if (value.is_array()) {
        std::string s = "[";
        for (std::size_t i = 0; i < value.size(); ++i) s += (i ? ", " : "") + Inline(value[i]);
        return s + "]";
    }
    // The replace handler writes a substitute character for invalid UTF-8, where the default would
    // throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

LevelSourceResult ParseLevelSource(std::string_view text) {
    LevelSourceResult result;
    SourceReader(result).Read(text);
    return result;
}

// Boosters and preset appear only when there is something to write. The board must come last,
// because everything after its line is read as rows.
std::string PrintLevelSource(const LevelSource& source) {
    const LevelInfo& info = source.Info;
    std::string out;
    for (const auto& [name, text] : source.Notes)
        WrapNote(out, name == kAbout ? "" : " " + name + ":", text);
    out += "level " + std::to_string(info.Number) + "\n";
    out += "shots " + std::to_string(info.NumBubbles) + "\n";
    out += "stars " + std::to_string(info.Star1Score) + " " + std::to_string(info.Star2Score) +
           " " + std::to_string(info.Star3Score) + "\n";
    out += "background " + info.BackgroundSprite + "\n";
    out += "colors";
    for (ColorBubbleType c : info.AvailableColors) out += " " + ColourWord(c);
    out += "\n";
    for (const LevelGoal& goal : info.Goals) out += GoalLine(goal) + "\n";
    std::string boosters;
    for (const auto& b : kBoosters)
        if (info.*b.Flag) boosters += " " + std::string(b.Word);
    if (!boosters.empty()) out += "boosters" + boosters + "\n";
    if (!source.Preset.empty()) out += "preset " + source.Preset + "\n";
    out += "board\n" + PrintBoardText(info) + "\n";
    return out;
}

// The outer layout is put together by hand so that each row and each goal stands on one line. dump
// offers either a single line for the whole record or a line for every value.
std::string LevelRecordText(const LevelSource& source) {
    const LevelInfo& info = source.Info;
    std::string out = "{\n";
    // Ends every field in a comma, so the last one, IsCircleBombAvailable, has to be written
    // without this helper.
    auto field = [&out](std::string_view name, const std::string& value) {
        out += "  " + json(name).dump() + ": " + value + ",\n";
    };
    for (const auto& [name, text] : source.Notes)
        field(name, json(text).dump(-1, ' ', false, json::error_handler_t::replace));
    field("Number", std::to_string(info.Number));
    field("Rows", std::to_string(info.Rows));
    field("Columns", std::to_string(info.Columns));
    field("NumBubbles", std::to_string(info.NumBubbles));
    field("Star1Score", std::to_string(info.Star1Score));
    field("Star2Score", std::to_string(info.Star2Score));
    field("Star3Score", std::to_string(info.Star3Score));
    field("BackgroundSprite", Inline(info.BackgroundSprite));
    out += "  \"Tiles\": [\n";
    for (std::size_t r = 0; r < info.Tiles.size(); ++r) {
        ordered_json cells = ordered_json::array();
        for (const TileEntry& entry : info.Tiles[r].Tiles) cells.push_back(CellJson(entry));
        out += "    " + Inline(ordered_json{{"Tiles", cells}}) +
               (r + 1 < info.Tiles.size() ? ",\n" : "\n");
    }
    out += "  ],\n";
    ordered_json colours = ordered_json::array();
    for (ColorBubbleType c : info.AvailableColors) colours.push_back(EnumName(c));
    field("AvailableColors", Inline(colours));
    out += "  \"Goals\": [\n";
    for (std::size_t i = 0; i < info.Goals.size(); ++i)
        out +=
            "    " + Inline(GoalJson(info.Goals[i])) + (i + 1 < info.Goals.size() ? ",\n" : "\n");
    out += "  ],\n";
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    field("IsSuperAimAvailable", flag(info.IsSuperAimAvailable));
    field("IsRainbowBombAvailable", flag(info.IsRainbowBombAvailable));
    field("IsHorizontalBombAvailable", flag(info.IsHorizontalBombAvailable));
    out += "  \"IsCircleBombAvailable\": " + flag(info.IsCircleBombAvailable) + "\n}\n";
    return out;
}

// Notes are the fields whose names begin with an underscore, and ordered_json returns them in file
// order. Text that does not parse to an object gives no notes. A value that is not a string is
// kept as its JSON text.
std::vector<std::pair<std::string, std::string>> ReadLevelNotes(std::string_view recordText) {
    std::vector<std::pair<std::string, std::string>> notes;
    const ordered_json root = ordered_json::parse(recordText, nullptr, false);
    if (!root.is_object()) return notes;
    for (const auto& [key, value] : root.items())
        if (!key.empty() && key.front() == '_')
            notes.push_back({key, value.is_string() ? value.get<std::string>() : value.dump()});
    return notes;
}

// Returns the whole list text with the preset of one level replaced, or nullopt when there is no
// BubbleList array or number is below 1. Other fields are kept but are written first, with
// BubbleList last.
std::optional<std::string> SetBubbleListPreset(std::string_view listText, int number,
                                               const std::string& preset) {
    const ordered_json root = ordered_json::parse(listText, nullptr, false);
    if (!root.is_object() || !root.contains("BubbleList") || !root["BubbleList"].is_array() ||
        number < 1)
        return std::nullopt;
    ordered_json list = root["BubbleList"];
    // Level n sits at index n - 1. For level 5 in a list of 3, two elements with empty Bubbles are
    // added, and the second of them then gets the preset.
    while (list.size() < static_cast<std::size_t>(number))
        list.push_back(ordered_json{{"Bubbles", ""}});
    ordered_json& element = list[static_cast<std::size_t>(number - 1)];
    if (!element.is_object()) element = ordered_json::object();
    element["Bubbles"] = preset;
    std::string out = "{\n";
    for (const auto& [key, value] : root.items()) {
        if (key == "BubbleList") continue;
        out += "  " + json(key).dump() + ": " + Inline(value) + ",\n";
    }
    out += "  \"BubbleList\": [\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += "    " + Inline(list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

// Names each top-level field in which the shipped record differs from the one the source gives,
// then checks the preset. Plain json sorts object keys, so their order in the file makes no
// difference.
std::vector<std::string> LevelSourceDifferences(const LevelSource& source,
                                                std::string_view recordText,
                                                std::string_view listText) {
    std::vector<std::string> differences;
    const json expected = json::parse(LevelRecordText(source));
    const json shipped = json::parse(recordText, nullptr, false);
    if (!shipped.is_object()) {
        differences.push_back("the level file is not a JSON object");
    } else {
        for (const auto& [key, value] : expected.items())
            if (!shipped.contains(key) || shipped[key] != value) differences.push_back(key);
        for (const auto& [key, value] : shipped.items())
            if (!expected.contains(key)) differences.push_back(key + " (not in the source)");
    }
    const json list = json::parse(listText, nullptr, false);
    // For number 0 this wraps to a huge value, but present also asks for a number of at least 1,
    // so it is never used as an index.
    const auto index = static_cast<std::size_t>(source.Info.Number - 1);
    const bool present = list.is_object() && list.contains("BubbleList") &&
                         list["BubbleList"].is_array() && source.Info.Number >= 1 &&
                         index < list["BubbleList"].size();
    if (!present) {
        differences.push_back("preset (the bubble list has no element for this level)");
    } else {
        const json& element = list["BubbleList"][index];
        if (!element.is_object() || !element.contains("Bubbles") ||
            element["Bubbles"] != json(source.Preset))
            differences.push_back("preset");
    }
    return differences;
}

}  // namespace qy
