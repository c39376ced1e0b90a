/*
 * Parses the JSON text of a level and turns it into a level record, collecting faults on the way.
 * Parse deals with text that is not JSON or not an object, then RecordReader walks through the
 * fields in one pass. Both write into the same fault list, and the helpers return an empty
 * optional for a part they could not build, so reading goes on with the next part. The record
 * reaches the caller only if that list is still empty at the end; a half-filled one is dropped.
 */
#include "level/content/LevelReader.hpp"

#include <nlohmann/json.hpp>

#include "level/content/JsonFieldReader.hpp"

namespace qy {
namespace {

using nlohmann::json;
using Place = JsonFieldReader::Place;

// The limit passed when tiles and AvailableColors are read. It works while All comes after the
// real colours in the enum. ReadGoal leaves the limit out, because a goal may count bubbles of
// every colour.
constexpr int kColorCount = static_cast<int>(ColorBubbleType::All);  // tiles refuse All

// What a board can be. The screen shows about ten columns, so 32 leaves designers room while
// a typo of 100000000 is refused before a single row is allocated; boards scroll down, and a
// thousand rows is more than any level needs.
constexpr int kMaxColumns = 32;
constexpr int kMaxRows = 1000;

// Builds one LevelInfo from a root that Parse has already found to be an object. It serves a
// single record, since the level number and the fault list are fixed when it is made.
class RecordReader {
  public:
    RecordReader(const std::string& file, int number, std::vector<LevelFault>& faults)
        : in_(file, number, faults), number_(number) {}

    // Returns a record even when parts of it are broken. The value_or defaults fill the gaps so
    // that later fields are still read, and Parse drops the result when there was a fault.
    LevelInfo Read(const json& root) {
        LevelInfo info;
        in_.UnknownFields(
            root,
            {"Number", "Rows", "Columns", "NumBubbles", "Star1Score", "Star2Score", "Star3Score",
             "BackgroundSprite", "Tiles", "AvailableColors", "Goals", "IsSuperAimAvailable",
             "IsRainbowBombAvailable", "IsHorizontalBombAvailable", "IsCircleBombAvailable"},
            {});
        if (auto n = in_.Int(root, "Number", {})) {
            if (*n != number_)
                in_.Fault({}, "Number",
                          std::to_string(number_) + " (the number in the file's name)",
                          std::to_string(*n));
            info.Number = *n;
        }
        // rows and columns stay optional for ReadTiles: a size that could not be read must switch
        // off the length checks there, whereas the 0 stored in info would look like a real size.
        auto rows = in_.Int(root, "Rows", {}, 1, kMaxRows);
        // At least 2, because odd rows are one cell shorter: 2 columns still leave 1 cell in row
        // 1, while 1 column would leave none.
        auto columns = in_.Int(root, "Columns", {}, 2, kMaxColumns);
        info.Rows = rows.value_or(0);
        info.Columns = columns.value_or(0);
        info.NumBubbles = in_.Int(root, "NumBubbles", {}, 0).value_or(0);
        ReadStars(root, info);
        info.BackgroundSprite = in_.String(root, "BackgroundSprite", {}).value_or("");
        ReadTiles(root, rows, columns, info);
        ReadColors(root, info);
        ReadGoals(root, info);
        info.IsSuperAimAvailable = in_.Bool(root, "IsSuperAimAvailable", {}).value_or(false);
        info.IsRainbowBombAvailable = in_.Bool(root, "IsRainbowBombAvailable", {}).value_or(false);
        info.IsHorizontalBombAvailable =
            in_.Bool(root, "IsHorizontalBombAvailable", {}).value_or(false);
        info.IsCircleBombAvailable = in_.Bool(root, "IsCircleBombAvailable", {}).value_or(false);
        return info;
    }

  private:
    // Two thresholds are compared only when both were read, so a missing score does not bring a
    // second, misleading fault. With 300, 300 and 580 the second star is refused and the third
    // passes.
    void ReadStars(const json& root, LevelInfo& info) {
        auto s1 = in_.Int(root, "Star1Score", {}, 0);
        auto s2 = in_.Int(root, "Star2Score", {}, 0);
        auto s3 = in_.Int(root, "Star3Score", {}, 0);
        // Equal thresholds would make a star impossible to earn on its own, so each threshold
        // must be strictly above the one before.
        if (s1 && s2 && *s2 <= *s1)
            in_.Fault({}, "Star2Score", "a score above Star1Score (" + std::to_string(*s1) + ")",
                      std::to_string(*s2));
        if (s2 && s3 && *s3 <= *s2)
            in_.Fault({}, "Star3Score", "a score above Star2Score (" + std::to_string(*s2) + ")",
                      std::to_string(*s3));
        info.Star1Score = s1.value_or(0);
        info.Star2Score = s2.value_or(0);
        info.Star3Score = s3.value_or(0);
    }

    // Checks the number of rows against Rows and reads the rows that count. Entries beyond Rows
    // are ignored without a fault: with Rows 5 and 7 entries, the last 2 are not read.
    void ReadTiles(const json& root, std::optional<int> rows, std::optional<int> columns,
                   LevelInfo& info) {
        const json* tiles = in_.Array(root, "Tiles", {});
        if (!tiles) return;
        int available = static_cast<int>(tiles->size());
        if (rows && available < *rows)
            in_.Fault({}, "Tiles", "at least " + std::to_string(*rows) + " rows (Rows)",
                      std::to_string(available) + " rows");
        // Without a valid Rows every entry is read, so that its faults are still reported. With
        // Rows 8 and 5 entries, 5 are read after the fault above.
        int used = rows ? std::min(*rows, available) : available;
        bool anyColorBubble = false;
        for (int r = 0; r < used; ++r) {
            LevelRow row;
            ReadRow((*tiles)[static_cast<std::size_t>(r)], r, columns, row, anyColorBubble);
            info.Tiles.push_back(std::move(row));
        }
        // The factory hands out shooting colours from the bubbles on the board; a board without
        // a single colour bubble leaves it nothing to serve.
        if (used > 0 && !anyColorBubble)
            in_.Fault({}, "Tiles", "at least one Bubble or RandomBubble cell on the board", "none");
    }

    void ReadRow(const json& rowJson, int r, std::optional<int> columns, LevelRow& row,
                 bool& anyColorBubble) {
        Place place{r, std::nullopt, ""};
        if (!rowJson.is_object()) {
            in_.Fault(place, "Tiles", "a row object {\"Tiles\": [...]}",
                      JsonFieldReader::Show(rowJson));
            return;
        }
        in_.UnknownFields(rowJson, {"Tiles"}, place);
        const json* cells = in_.Array(rowJson, "Tiles", place);
        if (!cells) return;
        int available = static_cast<int>(cells->size());
        // Odd rows hold one cell fewer than even ones: with Columns 10, rows 0 and 2 need 10 cells
        // and rows 1 and 3 need 9. Without a valid Columns the row's own length is taken, so the
        // length check cannot fail.
        int width = columns ? *columns - (r % 2) : available;
        if (available < width)
            in_.Fault(place, "Tiles",
                      "at least " + std::to_string(width) + " cells (Columns" +
                          (r % 2 ? " - 1, an odd row)" : ", an even row)"),
                      std::to_string(available) + " cells");
        int used = std::min(width, available);
        for (int c = 0; c < used; ++c) {
            const json& cell = (*cells)[static_cast<std::size_t>(c)];
            row.Tiles.push_back(ReadTile(cell, Place{r, c, ""}, anyColorBubble));
        }
        // Keep a row that is too short at its proper width, so the record stays consistent
        // for anyone who inspects it despite the faults.
        row.Tiles.resize(static_cast<std::size_t>(std::max(width, 0)));
    }

    // An empty optional stands for an empty cell as well as for a cell that could not be read. The
    // difference lies in the fault list, which a plain null leaves untouched.
    TileEntry ReadTile(const json& cell, const Place& place, bool& anyColorBubble) {
        if (cell.is_null()) return std::nullopt;
        if (!cell.is_object()) {
            in_.Fault(place, "", "null or a tile object with a \"Kind\"",
                      JsonFieldReader::Show(cell));
            return std::nullopt;
        }
        auto kind = in_.String(cell, "Kind", place);
        if (!kind) return std::nullopt;
        if (*kind == "Bubble") {
            in_.UnknownFields(cell, {"Kind", "Type", "CoverType"}, place);
            auto type = in_.Enum<ColorBubbleType>(cell, "Type", place, kColorCount);
            auto cover = in_.Enum<CoverType>(cell, "CoverType", place);
            // Set before the values are checked, so a misspelt colour does not also raise the
            // fault that the board has no colour bubble.
            anyColorBubble = true;
            // Type and CoverType are both read before leaving, so that one pass reports faults in
            // either.
            if (!type || !cover) return std::nullopt;
            return TileInfo{BubbleTileInfo{*type, *cover}};
        }
        if (*kind == "RandomBubble") {
            in_.UnknownFields(cell, {"Kind", "Type", "CoverType"}, place);
            auto type = in_.Enum<RandomBubbleType>(cell, "Type", place);
            auto cover = in_.Enum<CoverType>(cell, "CoverType", place);
            anyColorBubble = true;
            if (!type || !cover) return std::nullopt;
            return TileInfo{RandomBubbleTileInfo{*type, *cover}};
        }
        if (*kind == "Blocker") {
            // The key is BubbleType for blockers and boosters but Type for the other kinds.
            // CellJson in LevelSource.cpp writes the same keys, so the two must change together.
            in_.UnknownFields(cell, {"Kind", "BubbleType"}, place);
            auto type = in_.Enum<BlockerBubbleType>(cell, "BubbleType", place);
            if (!type) return std::nullopt;
            return TileInfo{BlockerTileInfo{*type}};
        }
        if (*kind == "Booster") {
            in_.UnknownFields(cell, {"Kind", "BubbleType"}, place);
            auto type = in_.Enum<BoosterBubbleType>(cell, "BubbleType", place);
            if (!type) return std::nullopt;
            return TileInfo{BoosterTileInfo{*type}};
        }
        if (*kind == "Collectable") {
            in_.UnknownFields(cell, {"Kind", "Type"}, place);
            auto type = in_.Enum<CollectableBubbleType>(cell, "Type", place);
            if (!type) return std::nullopt;
            return TileInfo{CollectableTileInfo{*type}};
        }
        in_.Fault(place, "Kind", "one of Bubble, RandomBubble, Blocker, Booster, Collectable",
                  JsonFieldReader::Show(json(*kind)));
        return std::nullopt;
    }

    void ReadColors(const json& root, LevelInfo& info) {
        const json* colors = in_.Array(root, "AvailableColors", {});
        if (!colors) return;
        // Random tiles take their slot modulo this list's length and the shooting bubbles are
        // drawn from it, so it may not be empty, and All (not a bubble colour) may not be in it.
        if (colors->empty())
            in_.Fault({}, "AvailableColors", "at least one colour", "an empty list");
        for (std::size_t i = 0; i < colors->size(); ++i) {
            // Entries are counted from 0, so "colour 2" is the third one. A bad entry is skipped
            // and the rest are still read.
            Place place{std::nullopt, std::nullopt, "colour " + std::to_string(i)};
            if (auto c = in_.EnumValue<ColorBubbleType>((*colors)[i], "AvailableColors", place,
                                                        kColorCount))
                info.AvailableColors.push_back(*c);
        }
    }

    void ReadGoals(const json& root, LevelInfo& info) {
        const json* goals = in_.Array(root, "Goals", {});
        if (!goals) return;
        // With no goal at all a level would count as won on its first shot.
        if (goals->empty()) in_.Fault({}, "Goals", "at least one goal", "an empty list");
        for (std::size_t i = 0; i < goals->size(); ++i) {
            Place place{std::nullopt, std::nullopt, "goal " + std::to_string(i)};
            if (auto goal = ReadGoal((*goals)[i], place)) info.Goals.push_back(*goal);
        }
    }

    // Kind picks the goal type and with it the set of known fields. Every kind needs an Amount,
    // and 0 is accepted.
    std::optional<LevelGoal> ReadGoal(const json& g, const Place& place) {
        if (!g.is_object()) {
            in_.Fault(place, "", "a goal object with a \"Kind\"", JsonFieldReader::Show(g));
            return std::nullopt;
        }
        auto kind = in_.String(g, "Kind", place);
        if (!kind) return std::nullopt;
        if (*kind == "CollectBubbles") {
            in_.UnknownFields(g, {"Kind", "Type", "Amount"}, place);
            auto type = in_.Enum<ColorBubbleType>(g, "Type", place);
            auto amount = in_.Int(g, "Amount", place, 0);
            if (!type || !amount) return std::nullopt;
            return CollectBubblesGoal{*type, *amount};
        }
        if (*kind == "CollectCollectables") {
            in_.UnknownFields(g, {"Kind", "Type", "Amount"}, place);
            auto type = in_.Enum<CollectableBubbleType>(g, "Type", place);
            auto amount = in_.Int(g, "Amount", place, 0);
            if (!type || !amount) return std::nullopt;
            return CollectCollectablesGoal{*type, *amount};
        }
        if (*kind == "CollectLeaves") {
            in_.UnknownFields(g, {"Kind", "Amount"}, place);
            auto amount = in_.Int(g, "Amount", place, 0);
            if (!amount) return std::nullopt;
            return CollectLeavesGoal{*amount};
        }
        if (*kind == "CollectRandomBubbles") {
            // ConcreteType is filled in when the level starts, so it is not a known field here.
            in_.UnknownFields(g, {"Kind", "Type", "Amount"}, place);
            auto type = in_.Enum<RandomBubbleType>(g, "Type", place);
            auto amount = in_.Int(g, "Amount", place, 0);
            if (!type || !amount) return std::nullopt;
            // Black only gives ConcreteType a value until the level starts.
            return CollectRandomBubblesGoal{*type, ColorBubbleType::Black, *amount};
        }
        in_.Fault(place, "Kind",
                  "one of CollectBubbles, CollectCollectables, CollectLeaves, CollectRandomBubbles",
                  JsonFieldReader::Show(json(*kind)));
        return std::nullopt;
    }

    JsonFieldReader in_;
    int number_;
};

}  // namespace

// Bad syntax and a root that is not an object return at once with a single fault, since no field
// can be read from either. In the remaining case RecordReader gathers the faults.
LevelLoadResult LevelReader::Parse(std::string_view text, const std::string& file, int number) {
    LevelLoadResult result;
    JsonFieldReader in(file, number, result.Faults);
    json root = in.Parse(text);
    // Tested before is_object, because a discarded value is not an object either and would
    // otherwise get the wrong fault below.
    if (root.is_discarded()) {
        // Say where the syntax breaks; the non-throwing parse does not, so ask once more.
        in.Fault({}, "", "a JSON document", JsonFieldReader::SyntaxError(text));
        return result;
    }
    if (!root.is_object()) {
        in.Fault({}, "", "a JSON object with the level's fields", JsonFieldReader::Show(root));
        return result;
    }
    LevelInfo info = RecordReader(file, number, result.Faults).Read(root);
    // One fault of any sort withholds the level, so Level is set exactly when Faults is empty.
    if (result.Faults.empty()) result.Level = std::move(info);
    return result;
}

}  // namespace qy
