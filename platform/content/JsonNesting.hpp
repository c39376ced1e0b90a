#pragma once

#include <string>
#include <string_view>

namespace qy {

// Content files nest a dozen levels at most; this many is plainly broken (or hostile), and
// readers that walk a value recursively, and copies of a parsed value, would run out of stack.
inline constexpr int kMaxJsonNesting = 128;

// Looks at JSON text, without parsing it, for objects and lists nested deeper than maxDepth.
// Returns "" when the text nests no deeper, otherwise where and in which field it does:
// "line 1, column 260: field \"children\" nests deeper than 128 levels". Text that is not
// JSON is left for the parser to describe.
std::string CheckJsonNesting(std::string_view text, int maxDepth = kMaxJsonNesting);

}  // namespace qy
