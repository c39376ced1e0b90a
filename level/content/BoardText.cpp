/*
 * Converts boards between plain text and tile data. ParseBoardText drops blank lines at both ends,
 * reads an optional leaves line, turns each word into a tile through ParseCell and then fits the
 * rows to their widths; the first problem found ends it with a numbered error. Both PrintBoardText
 * overloads turn cells into marks and share JoinRows. The mark strings are indexed by enum value
 * when printing and searched for that value when parsing, so their order must match the enums.
 */
#include "level/content/BoardText.hpp"

#include <algorithm>
#include <variant>

#include "level/board/Level.hpp"
#include "level/bubbles/BlockerBubble.hpp"
#include "level/bubbles/BoosterBubble.hpp"
#include "level/bubbles/CollectableBubble.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/content/TextWords.hpp"

namespace qy {
namespace {

// The three sets share no character, and case matters: 'b' is a colour, 'B' a booster.
constexpr std::string_view kColourMarks = "kbngopurwy";  // by ColorBubbleType value
constexpr std::string_view kBlockerMarks = "SIVG";       // by BlockerBubbleType value
constexpr std::string_view kBoosterMarks = "BHC";        // by BoosterBubbleType value

// One cell, or the reason it is not one.
struct Cell {
    TileEntry Entry;
    // Empty on success. An empty Entry with an empty Error is a valid empty cell.
    std::string Error;
};

// Takes off a cover mark if there is one, then tries each set of marks. '*b' gives an iced colour
// of value 1, '~3' a clouded random slot of value 2, and '.' an empty cell.
Cell ParseCell(const std::string& word) {
    CoverType cover = CoverType::None;
    std::string_view mark = word;
    // Only a two-character word can carry a cover, so a lone '*' ends as an unknown mark.
    if (mark.size() == 2 && (mark[0] == '*' || mark[0] == '~')) {
        cover = mark[0] == '*' ? CoverType::Ice : CoverType::Cloud;
        mark.remove_prefix(1);
    }
    if (mark.size() != 1) return {std::nullopt, "unknown mark '" + word + "'"};
    const char c = mark[0];
    if (auto i = kColourMarks.find(c); i != std::string_view::npos)
        return {BubbleTileInfo{static_cast<ColorBubbleType>(i), cover}, {}};
    // '1' to '9' give the values 0 to 8, and '0' gives 9.
    if (c >= '0' && c <= '9')
        return {RandomBubbleTileInfo{static_cast<RandomBubbleType>(c == '0' ? 9 : c - '1'), cover},
                {}};
    // Colours and random slots have already returned, so a cover that gets here sits on something
    // that cannot wear one, as in '*F'.
    if (cover != CoverType::None)
        return {std::nullopt, "a cover needs a colour or a random slot: '" + word + "'"};
    if (c == '.') return {std::nullopt, {}};
    if (auto i = kBlockerMarks.find(c); i != std::string_view::npos)
        return {BlockerTileInfo{static_cast<BlockerBubbleType>(i)}, {}};
    if (auto i = kBoosterMarks.find(c); i != std::string_view::npos)
        return {BoosterTileInfo{static_cast<BoosterBubbleType>(i)}, {}};
    if (c == 'F') return {CollectableTileInfo{CollectableBubbleType::Fish}, {}};
    return {std::nullopt, "unknown mark '" + word + "'"};
}

// Finds the kind of a live bubble by its class and reuses the tile marks. Other kinds print as
// 'X', which ParseCell rejects, so a board holding one does not read back.
std::string BubbleMark(const Bubble& b) {
    if (const auto* colour = dynamic_cast<const ColorBubble*>(&b))
        return BoardCellMark(BubbleTileInfo{colour->Type, colour->CoverType});
    if (const auto* blocker = dynamic_cast<const BlockerBubble*>(&b))
        return BoardCellMark(BlockerTileInfo{blocker->Type});
    if (const auto* booster = dynamic_cast<const BoosterBubble*>(&b))
        return BoardCellMark(BoosterTileInfo{booster->Type});
    if (dynamic_cast<const CollectableBubble*>(&b)) return "F";
    return "X";
}

std::string JoinRows(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r) out += '\n';
        // Odd rows start one space in, half the two-character step between plain cells, to show
        // the stagger of the board.
        if (r & 1) out += ' ';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c) out += ' ';
            out += rows[r][c];
        }
    }
    return out;
}

BoardTextResult Failure(int line, std::string why) {
    BoardTextResult result;
    result.Error = BoardTextError{line, std::move(why)};
    return result;
}

std::string CoverMark(CoverType cover) {
    if (cover == CoverType::Ice) return "*";
    if (cover == CoverType::Cloud) return "~";
    return "";
}

}  // namespace

std::string BoardCellMark(const TileEntry& entry) {
    if (!entry) return ".";
    struct Visitor {
        std::string operator()(const BubbleTileInfo& t) const {
            const std::string s = CoverMark(t.CoverType);
            // As an unsigned index, a negative value becomes a large one and also prints '?',
            // which ParseCell rejects.
            const auto index = static_cast<std::size_t>(t.Type);
            // All (and any value past the palette) has no mark of its own.
            return s + (index < kColourMarks.size() ? kColourMarks[index] : '?');
        }
        std::string operator()(const RandomBubbleTileInfo& t) const {
            const int slot = static_cast<int>(t.Type);
            // The reverse of the digit rule in ParseCell: slot 0 prints '1' and slot 9 prints '0'.
            return CoverMark(t.CoverType) + (slot == 9 ? '0' : static_cast<char>('1' + slot));
        }
        std::string operator()(const BlockerTileInfo& t) const {
            // The value is used directly as the index, so a new blocker type needs its mark in
            // kBlockerMarks.
            return std::string(1, kBlockerMarks[static_cast<std::size_t>(t.BubbleType)]);
        }
        std::string operator()(const BoosterTileInfo& t) const {
            return std::string(1, kBoosterMarks[static_cast<std::size_t>(t.BubbleType)]);
        }
        std::string operator()(const CollectableTileInfo&) const { return "F"; }
    };
    return std::visit(Visitor{}, *entry);
}

// Errors count lines from firstLine, so a board embedded in a longer text can report that text's
// own line numbers.
BoardTextResult ParseBoardText(std::string_view text, int firstLine) {
    BoardText board;
    std::vector<std::vector<TileEntry>> rows;
    std::vector<int> rowLines;
    const auto lines = SplitLines(text);
    std::size_t first = 0;
    std::size_t end = lines.size();
    while (first < end && TrimBlanks(lines[first]).empty()) ++first;
    while (end > first && TrimBlanks(lines[end - 1]).empty()) --end;
    bool started = false;
    for (std::size_t i = first; i < end; ++i) {
        // The index still counts the leading blank lines: with firstLine 10 and two of them, the
        // first line of the board is reported as 12.
        const int lineNo = static_cast<int>(i) + firstLine;
        std::string_view line = TrimBlanks(lines[i]);
        if (line.empty()) {
            if (started) return Failure(lineNo, "blank line inside the board");
            continue;
        }
        // Leaves are accepted only on the first non-blank line. Further down, 'leaves:' is read as
        // a cell and fails as an unknown mark.
        if (!started && line.starts_with("leaves:")) {
            for (const std::string& w : SplitWords(line.substr(7))) {
                if (w != "^" && w != ".")
                    return Failure(lineNo, "a leaf is '^' or '.', not '" + w + "'");
                board.Leaves.push_back(w == "^");
            }
            started = true;
            continue;
        }
        started = true;
        std::vector<TileEntry> cells;
        for (const std::string& w : SplitWords(line)) {
            Cell cell = ParseCell(w);
            if (!cell.Error.empty()) return Failure(lineNo, std::move(cell.Error));
            cells.push_back(cell.Entry);
        }
        rows.push_back(std::move(cells));
        rowLines.push_back(lineNo);
    }
    // Row 0 is even, so there is always an even row to set the width.
    int columns = 0;
    for (std::size_t r = 0; r < rows.size(); r += 2)
        columns = std::max(columns, static_cast<int>(rows[r].size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Odd rows hold one cell fewer: with 8 columns, row 0 is 8 wide and row 1 is 7. A shorter
        // row is padded with empty cells below, while a longer one is an error.
        const int width = columns - static_cast<int>(r & 1);
        if (static_cast<int>(rows[r].size()) > width)
            return Failure(rowLines[r],
                           "row " + std::to_string(r) + " is wider than " + std::to_string(width));
        rows[r].resize(static_cast<std::size_t>(width));
    }
    // Leaves can only come from the first non-blank line, so first gives the line to report.
    if (board.Leaves.size() > static_cast<std::size_t>(columns))
        return Failure(static_cast<int>(first) + firstLine,
                       "more leaves than the " + std::to_string(columns) + " columns");
    // A short leaves line is padded with no leaf. Without any leaf marks the list stays empty
    // rather than being filled.
    if (!board.Leaves.empty()) board.Leaves.resize(static_cast<std::size_t>(columns), false);
    // Text with no rows is not an error; it gives a board of 0 rows and 0 columns.
    board.Info.Rows = static_cast<int>(rows.size());
    board.Info.Columns = columns;
    for (auto& cells : rows) board.Info.Tiles.push_back(LevelRow{std::move(cells)});
    BoardTextResult result;
    result.Board = std::move(board);
    return result;
}

std::string PrintBoardText(const LevelInfo& info) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < info.Tiles.size(); ++r) {
        // A record may carry entries past a row's width; the game ignores them, so does the text.
        const auto width =
            static_cast<std::size_t>(std::max(0, info.Columns - static_cast<int>(r & 1)));
        const auto& tiles = info.Tiles[r].Tiles;
        std::vector<std::string> cells;
        // A row with fewer entries than its width prints only those it has.
        for (std::size_t c = 0; c < tiles.size() && c < width; ++c)
            cells.push_back(BoardCellMark(tiles[c]));
        rows.push_back(std::move(cells));
    }
    return JoinRows(rows);
}

std::string PrintBoardText(const Level& level) {
    std::vector<std::vector<std::string>> rows;
    // The ground row is printed too, so a negative value gives an empty text.
    const int last = level.GetGround();
    for (int r = 0; r <= last; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < level.WidthOf(r); ++c) {
            const Bubble* b = level.GetTile(r, c);
            cells.push_back(b ? BubbleMark(*b) : ".");
        }
        rows.push_back(std::move(cells));
    }
    return JoinRows(rows);
}

}  // namespace qy
