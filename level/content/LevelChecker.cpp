#include "level/content/LevelChecker.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/content/BubbleListReader.hpp"
#include "level/content/GameConfiguration.hpp"
#include "level/content/GameConfigurationResult.hpp"
#include "level/content/LevelReader.hpp"
#include "platform/content/Resources.hpp"

namespace qy {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "12" -> 12; leading zeros and anything else are refused, since the game looks levels up by
// the key "Levels/12" and would never find "012.json".
std::optional<int> NumberOfStem(const std::string& stem) {
    if (stem.empty() || stem.front() == '0') return std::nullopt;
    int number = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (ec != std::errc{} || end != stem.data() + stem.size()) return std::nullopt;
    return number;
}

LevelFault FileFault(std::string file, std::string expected, std::string found) {
    return LevelFault{std::move(file),     std::nullopt,    std::nullopt, std::nullopt, "", "",
                      std::move(expected), std::move(found)};
}

}  // namespace

LevelChecker::Report LevelChecker::CheckContent() {
    Report report;
    const std::filesystem::path root = Resources::ContentRoot();
    const std::filesystem::path levelsDir = root / "Levels";
    std::vector<std::pair<int, std::filesystem::path>> levels;
    std::error_code ec;
    if (!std::filesystem::is_directory(levelsDir, ec)) {
        report.Faults.push_back(FileFault("Levels/", "a folder of level files", "no folder"));
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(levelsDir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::string name = "Levels/" + entry.path().filename().string();
            auto number = NumberOfStem(entry.path().stem().string());
            if (!number) {
                report.Faults.push_back(
                    FileFault(name, "a file named after its level number, like 12.json",
                              "\"" + entry.path().filename().string() + "\""));
                continue;
            }
            levels.emplace_back(*number, entry.path());
        }
    }
    std::sort(levels.begin(), levels.end());
    // Faults of the tuning file itself are not this check's business; a missing value keeps
    // its fallback, which is what the game would play with.
    const int bubbleScore = GameConfiguration::Load().Config.DefaultBubbleScore;
    for (const auto& [number, path] : levels) {
        std::string name = "Levels/" + path.filename().string();
        auto text = ReadFile(path);
        if (!text) {
            report.Faults.push_back(
                FileFault(name, "a readable file", "a file that cannot be read"));
            continue;
        }
        LevelLoadResult result = LevelReader::Parse(*text, name, number);
        report.Faults.insert(report.Faults.end(), result.Faults.begin(), result.Faults.end());
        if (result.Level) CheckStarsReachable(*result.Level, name, bubbleScore, report.Faults);
        ++report.LevelsChecked;
    }
    // The map unlocks levels one after the other, so a hole would stop progress there.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int expected = static_cast<int>(i) + 1;
        if (levels[i].first != expected) {
            report.Faults.push_back(FileFault(
                "Levels/" + std::to_string(expected) + ".json",
                "level " + std::to_string(expected) + " (levels are numbered from 1 without gaps)",
                "no file"));
            break;
        }
    }
    int levelCount = levels.empty() ? 0 : levels.back().first;
    auto list = ReadFile(root / "Json" / "BubbleList.json");
    if (!list) {
        report.Faults.push_back(
            FileFault("Json/BubbleList.json", "the bubble list file", "no file"));
    } else {
        auto faults = BubbleListReader::CheckAll(*list, "Json/BubbleList.json", levelCount);
        report.Faults.insert(report.Faults.end(), faults.begin(), faults.end());
    }
    return report;
}

// The highest score a level can give without a continue, a booster or an energy bubble: every
// bubble on the board and every shot scores once when it bursts or falls, and nothing else
// scores. A third star above it is out of reach for a player who pays nothing, which the loader
// cannot see (it knows no tuning), so the check is made here. It is a generous bound, since a win
// never clears the whole board.
void LevelChecker::CheckStarsReachable(const LevelInfo& level, const std::string& file,
                                       int bubbleScore, std::vector<LevelFault>& faults) {
    long long cells = 0;
    for (const LevelRow& row : level.Tiles)
        for (const TileEntry& entry : row.Tiles)
            if (entry) ++cells;
    long long ceiling = static_cast<long long>(bubbleScore) * (cells + level.NumBubbles);
    if (level.Star3Score <= ceiling) return;
    faults.push_back(LevelFault{file, level.Number, std::nullopt, std::nullopt, "", "Star3Score",
                                "at most " + std::to_string(ceiling) + " (" +
                                    std::to_string(bubbleScore) + " for each of the " +
                                    std::to_string(cells) + " bubbles on the board and the " +
                                    std::to_string(level.NumBubbles) + " shots)",
                                std::to_string(level.Star3Score)});
}

}  // namespace qy
