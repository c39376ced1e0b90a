#include "tests/support/TextBoard.hpp"

#include <algorithm>
#include <sstream>

namespace qy::test {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const auto stop = end == std::string_view::npos ? text.size() : end;
        lines.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextBoard TextBoard::Parse(std::string_view text) {
    BoardTextResult parsed = ParseBoardText(text);
    if (!parsed.Ok())
        throw std::invalid_argument("board line " + std::to_string(parsed.Error->Line) + ": " +
                                    parsed.Error->Message);
    return TextBoard{std::move(parsed.Board->Info), std::move(parsed.Board->Leaves)};
}

std::string NormalizeBoardText(std::string_view text) {
    std::vector<std::string> kept;
    for (std::string_view raw : Lines(text)) {
        std::string_view line = Trim(raw);
        std::string squeezed;
        for (const std::string& w : Words(line)) {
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
        if (i & 1) out += ' ';
        out += kept[i];
    }
    return out;
}

}  // namespace qy::test
