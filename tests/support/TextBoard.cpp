/*
 * Turns board text into a value or a thrown error for tests, and brings hand-written expected
 * boards into one shape. Parse passes the text to ParseBoardText and repackages its answer;
 * NormalizeBoardText works on lines and words alone and does not check the marks.
 */
#include "tests/support/TextBoard.hpp"

#include <algorithm>

#include "level/content/TextWords.hpp"

namespace qy::test {

TextBoard TextBoard::Parse(std::string_view text) {
    BoardTextResult parsed = ParseBoardText(text);
    if (!parsed.Ok())
        throw std::invalid_argument("board line " + std::to_string(parsed.Error->Line) + ": " +
                                    parsed.Error->Message);
    return TextBoard{std::move(parsed.Board->Info), std::move(parsed.Board->Leaves)};
}

std::string NormalizeBoardText(std::string_view text) {
    std::vector<std::string> kept;
    for (std::string_view raw : SplitLines(text)) {
        std::string_view line = TrimBlanks(raw);
        std::string squeezed;
        for (const std::string& w : SplitWords(line)) {
            if (!squeezed.empty()) squeezed += ' ';
            squeezed += w;
        }
        kept.push_back(squeezed);
    }
    while (!kept.empty() && kept.front().empty()) kept.erase(kept.begin());
    while (!kept.empty() && kept.back().empty()) kept.pop_back();
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i) out += '\n';
        // Odd rows get one leading space, counted from the first kept line: "r r" then "b" becomes
        // "r r\n b".
        if (i & 1) out += ' ';
        out += kept[i];
    }
    return out;
}

}  // namespace qy::test
