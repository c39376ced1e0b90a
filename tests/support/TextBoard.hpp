#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level/board/LevelInfo.hpp"

namespace qy {
class Level;
}

namespace qy::test {

// Boards written as text, one line per row, so that a scenario and the board it should leave
// fit on one screen and can be checked by eye:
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
//   covers      *  ice before a colour (*r),  ~  cloud before a colour (~r)
//
// The widest even row sets Columns. A row shorter than its width is padded with empty cells; a
// longer row or an unknown mark throws std::invalid_argument naming the line and the mark.
struct TextBoard {
    LevelInfo Info;
    // One flag per column of row 0; empty when the text has no leaves line.
    std::vector<bool> Leaves;

    static TextBoard Parse(std::string_view text);

    // The authored board in the same notation (no leaves line), rows joined by '\n', odd rows
    // indented by one space, cells separated by one space.
    static std::string Print(const LevelInfo& info);
    // The live board: every row up to the last one holding a bubble (an empty board prints as
    // ""). Kinds are read from the bubbles themselves; a fired booster or an energy bubble that
    // settled prints as 'X', any other bubble the notation does not name as '?'.
    static std::string Print(const Level& level);
};

// Trims each line and drops blank lines before and after, so expected boards can be written
// as indented raw strings and compared with Print's output.
std::string NormalizeBoardText(std::string_view text);

}  // namespace qy::test
