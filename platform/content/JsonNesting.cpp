/*
 * Scans JSON text character by character and reports the first bracket that opens a level beyond
 * the limit. It tracks only strings, keys and open brackets, in one loop without recursion, so
 * deep text costs no stack.
 */
#include "platform/content/JsonNesting.hpp"

#include <vector>

namespace qy {

std::string CheckJsonNesting(std::string_view text, int maxDepth) {
    // keys[d] is the field being read at level d (empty in lists and before a key).
    std::vector<std::string> keys(1);
    std::string lastString;
    bool inString = false;
    bool escaped = false;
    int line = 1;
    int column = 0;
    for (char ch : text) {
        ++column;
        if (ch == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            } else {
                lastString += ch;
            }
            continue;
        }
        switch (ch) {
            case '"':
                inString = true;
                lastString.clear();
                break;
            case ':':
                keys.back() = lastString;
                break;
            case ',':
                keys.back().clear();
                break;
            case '{':
            case '[':
                // keys starts with one entry and gains one per open bracket, so its size is the
                // level about to open: with maxDepth 2, the third bracket of "[[[" finds size 3
                // and is reported.
                if (static_cast<int>(keys.size()) > maxDepth) {
                    std::string field;
                    // Lists have no key of their own, so the nearest key further out names the
                    // place.
                    for (auto it = keys.rbegin(); it != keys.rend() && field.empty(); ++it)
                        field = *it;
                    std::string where = "line " + std::to_string(line) + ", column " +
                                        std::to_string(column) + ": ";
                    return where + (field.empty() ? "values" : "field \"" + field + "\"") +
                           " nest" + (field.empty() ? "" : "s") + " deeper than " +
                           std::to_string(maxDepth) + " levels";
                }
                keys.emplace_back();
                break;
            case '}':
            case ']':
                // A stray closing bracket leaves the outermost entry in place, because keys.back()
                // needs one.
                if (keys.size() > 1) keys.pop_back();
                break;
            default:
                break;
        }
    }
    return "";
}

}  // namespace qy
