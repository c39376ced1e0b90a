#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/board/LevelInfo.hpp"

namespace qy {

// A level as the designers write it: the text of levels/<N>.txt (header lines, then "board" and
// the rows in the board notation), the record the game loads from Levels/<N>.json, and the
// level's element of the bubble list. content/Levels/README.md describes the text form.
struct LevelSource {
    LevelInfo Info;
    // The bubble list's "Bubbles" text for this level: comma-separated colour names, or "".
    std::string Preset;
    // The record's notes for people ("_about", "_stars", ...), in file order; the game skips
    // every field whose name starts with '_'.
    std::vector<std::pair<std::string, std::string>> Notes;

    bool operator==(const LevelSource&) const = default;
};

struct LevelSourceError {
    int Line = 0;
    std::string Message;
};

struct LevelSourceResult {
    std::optional<LevelSource> Source;
    // Every fault found, in line order; reading goes on after a header fault.
    std::vector<LevelSourceError> Errors;

    bool Ok() const { return Source.has_value() && Errors.empty(); }
};

// Reads the text form. It checks the form only (known keys, names, numbers, the board); whether
// the record makes a playable level is the level reader's and the checker's business.
LevelSourceResult ParseLevelSource(std::string_view text);

// The text form of a level; ParseLevelSource gives the same LevelSource back.
std::string PrintLevelSource(const LevelSource& source);

// The level file's text, laid out like the shipped ones: one board row per line.
std::string LevelRecordText(const LevelSource& source);

// The notes ('_' fields) of a level file's text, in file order; none when it is not JSON.
std::vector<std::pair<std::string, std::string>> ReadLevelNotes(std::string_view recordText);

// The bubble list's text with element `number` - 1 set to `preset`, growing the list with empty
// elements when it is shorter. Nothing when the text is not a bubble list.
std::optional<std::string> SetBubbleListPreset(std::string_view listText, int number,
                                               const std::string& preset);

// Where a source and a shipped level differ: one line per top-level field of the record that
// differs ("Tiles", "_about", ...) and "preset" when the bubble list's element does not hold the
// source's preset. None when the record and the element are exactly what importing would write.
std::vector<std::string> LevelSourceDifferences(const LevelSource& source,
                                                std::string_view recordText,
                                                std::string_view listText);

}  // namespace qy
