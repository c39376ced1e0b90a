#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/board/LevelInfo.hpp"

namespace qy {

class Level;

// Boards written as text, one line per row, so that a designer's level file, a scenario and the
// board it should leave can be read by eye:
//
//     leaves: ^ . ^ .          optional first line: a leaf above that column of row 0
//     r r g *b                 row 0 (even rows hold Columns cells)
//      r g B                   row 1 (odd rows hold one cell fewer; indent them by one space)
//     . . ~y S
//
// Cells are separated by blanks; indentation is for the reader only. One cell is one mark,
// optionally after a cover mark:
//
//   colours     k Black   b Blue   n browN   g Green   o Orange
//               p Pink    u pUrple r Red     w White   y Yellow
//   random      1 .. 9 the slots Random1 .. Random9, 0 the slot Random10
//   blockers    S Stone   I Iron   V Void    G Glue (the sticky blocker)
//   boosters    B Bomb    H Horizontal bomb    C Colour bomb
//   collectable F Fish
//   empty       .
//   covers      *  ice before a colour or a random slot (*r, *2),  ~  cloud (~r, ~2)
//
// The widest even row sets Columns. A row shorter than its width is padded with empty cells.
struct BoardText {
    // Rows, Columns and Tiles are filled; the other fields keep their defaults.
    LevelInfo Info;
    // One flag per column of row 0; empty when the text has no leaves line.
    std::vector<bool> Leaves;
};

// Where a board text went wrong: the line (counted from `firstLine` given to the parser) and
// what is wrong there, e.g. "unknown mark 'x'".
struct BoardTextError {
    int Line = 0;
    std::string Message;
};

struct BoardTextResult {
    std::optional<BoardText> Board;
    std::optional<BoardTextError> Error;

    bool Ok() const { return Board.has_value(); }
};

// Reads a board. Blank lines before and after the board are skipped; a blank line inside it, an
// unknown mark, a cover on something other than a colour or a random slot, a row wider than its
// width or a bad leaf is an error. `firstLine` is the number of the text's first line in its file.
BoardTextResult ParseBoardText(std::string_view text, int firstLine = 1);

// The authored board in the same notation (no leaves line), rows joined by '\n', odd rows
// indented by one space, cells separated by one space.
std::string PrintBoardText(const LevelInfo& info);

// The live board: every row up to the last one holding a bubble (an empty board prints as "").
// Kinds are read from the bubbles themselves; a fired booster or an energy bubble that settled
// prints as 'X'.
std::string PrintBoardText(const Level& level);

// The mark of one authored cell ("r", "*b", "S", "." ...).
std::string BoardCellMark(const TileEntry& entry);

}  // namespace qy
