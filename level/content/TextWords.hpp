#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qy {

// Small helpers for the text forms designers write (boards, level sources).

// The blank-separated words of a line.
std::vector<std::string> SplitWords(std::string_view line);
// The text without blanks, tabs or carriage returns at either end.
std::string_view TrimBlanks(std::string_view text);
// The lines of a text, without their '\n'; a text ending in '\n' ends with an empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace qy
