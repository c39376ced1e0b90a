#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level/board/LevelInfo.hpp"
#include "level/content/BoardText.hpp"

namespace qy {
class Level;
}

namespace qy::test {

// The game's board notation (level/content/BoardText.hpp) for tests: Parse throws
// std::invalid_argument naming the line ("board line 2: unknown mark 'x'") instead of returning
// the error, so a scenario with a typo fails loudly.
struct TextBoard {
    LevelInfo Info;
    // One flag per column of row 0; empty when the text has no leaves line.
    std::vector<bool> Leaves;

    static TextBoard Parse(std::string_view text);

    static std::string Print(const LevelInfo& info) { return PrintBoardText(info); }
    static std::string Print(const Level& level) { return PrintBoardText(level); }
};

// Trims each line and drops blank lines before and after, so expected boards can be written
// as indented raw strings and compared with Print's output.
std::string NormalizeBoardText(std::string_view text);

}  // namespace qy::test
