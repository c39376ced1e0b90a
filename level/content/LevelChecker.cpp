#include "level/content/LevelChecker.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

#include "level/content/BubbleListReader.hpp"
#include "level/content/GameConfiguration.hpp"
#include "level/content/GameConfigurationResult.hpp"
#include "level/content/LevelReader.hpp"
#include "platform/content/Resources.hpp"
#include "platform/render/Sprites.hpp"
#include "services/ServiceSettings.hpp"

namespace qy {
namespace {

// Content files are small; a name that leads to a device, a pipe or a huge file is a fault,
// never something to read until memory runs out or to wait on for ever.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

struct FileText {
    std::optional<std::string> text;
    std::string problem;  // why there is no text
};

FileText ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec) return {std::nullopt, ec.message()};
    if (!std::filesystem::is_regular_file(status)) return {std::nullopt, "not a plain file"};
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return {std::nullopt, ec.message()};
    if (size > kMaxFileBytes)
        return {std::nullopt, std::to_string(size) + " bytes, more than " +
                                  std::to_string(kMaxFileBytes) + " for a content file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "a file that cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {std::nullopt, "a file that cannot be read"};
    return {text.str(), ""};
}

// "12" -> 12; leading zeros, signs and anything else are refused, since the game looks levels
// up by the key "Levels/12" and would never find "012.json" or "-1.json".
std::optional<int> NumberOfStem(const std::string& stem) {
    if (stem.empty() || stem.front() == '0') return std::nullopt;
    if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (ec != std::errc{} || end != stem.data() + stem.size()) return std::nullopt;
    return number;
}

LevelFault FileFault(std::string file, std::string expected, std::string found) {
    return LevelFault{std::move(file),     std::nullopt,    std::nullopt, std::nullopt, "", "",
                      std::move(expected), std::move(found)};
}

// The game's lookup of "Levels/N" tries these endings in this order and loads the first that
// names a file.
constexpr std::array<std::string_view, 3> kLevelEndings = {".json", ".txt", ""};

struct LevelFile {
    int number = 0;
    int ending = 0;  // index into kLevelEndings: the lowest is the one the game loads
    std::filesystem::path path;
    bool operator<(const LevelFile& o) const {
        return std::tie(number, ending) < std::tie(o.number, o.ending);
    }
};

// Every file in Levels/ that the game's lookup could load, and a fault for each one it would
// not or cannot.
std::vector<LevelFile> FindLevelFiles(const std::filesystem::path& levelsDir,
                                      std::vector<LevelFault>& faults) {
    namespace fs = std::filesystem;
    std::vector<LevelFile> found;
    std::error_code ec;
    if (!fs::is_directory(levelsDir, ec)) {
        faults.push_back(FileFault("Levels/", "a folder of level files", "no folder"));
        return found;
    }
    fs::directory_iterator it(levelsDir, ec);
    if (ec) {
        faults.push_back(FileFault("Levels/", "a readable folder of level files", ec.message()));
        return found;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            faults.push_back(
                FileFault("Levels/", "a readable folder of level files", ec.message()));
            break;
        }
        const std::string filename = it->path().filename().string();
        const std::string name = "Levels/" + filename;
        int ending = 2;
        std::string stem = filename;
        for (int e = 0; e < 2; ++e) {
            std::string_view end = kLevelEndings[static_cast<std::size_t>(e)];
            if (filename.size() > end.size() &&
                filename.compare(filename.size() - end.size(), end.size(), end) == 0) {
                ending = e;
                stem = filename.substr(0, filename.size() - end.size());
            }
        }
        auto number = NumberOfStem(stem);
        if (!number) {
            // Notes beside the levels are welcome; a .json the game can never find is a slip.
            if (ending == 0)
                faults.push_back(FileFault(name,
                                           "a file named after its level number, like 12.json",
                                           "\"" + filename + "\""));
            continue;
        }
        std::error_code statError;
        fs::file_status status = fs::status(it->path(), statError);
        if (statError) {
            // A link that leads nowhere or round in a loop: the game cannot load it either.
            faults.push_back(FileFault(name, "a readable level file", statError.message()));
            continue;
        }
        if (fs::is_directory(status)) continue;  // the lookup skips folders
        found.push_back({*number, ending, it->path()});
    }
    std::sort(found.begin(), found.end());
    // Only the first ending of a number is loaded; another file for the same level is ignored
    // by the game, which a designer editing it would never notice.
    std::vector<LevelFile> loaded;
    for (const LevelFile& f : found) {
        if (!loaded.empty() && loaded.back().number == f.number) {
            faults.push_back(FileFault(
                "Levels/" + f.path.filename().string(), "one file per level",
                "a second file; the game loads " + loaded.back().path.filename().string()));
            continue;
        }
        loaded.push_back(f);
    }
    return loaded;
}

// Goals the board and the shots can never meet: a colour that is neither on the board nor
// among the shooting colours, fish that are not on the board, or more than there can ever be.
void CheckGoalsReachable(const LevelInfo& level, const std::string& file,
                         std::vector<LevelFault>& faults) {
    std::set<ColorBubbleType> colours(level.AvailableColors.begin(), level.AvailableColors.end());
    std::map<CollectableBubbleType, long long> collectables;
    long long cells = 0;
    for (const LevelRow& row : level.Tiles)
        for (const TileEntry& entry : row.Tiles) {
            if (!entry) continue;
            ++cells;
            if (auto* b = std::get_if<BubbleTileInfo>(&*entry)) colours.insert(b->Type);
            if (auto* c = std::get_if<CollectableTileInfo>(&*entry)) ++collectables[c->Type];
        }
    // Every bubble that can ever be collected: those on the board and every shot.
    const long long most = cells + level.NumBubbles;
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        const std::string item = "goal " + std::to_string(i);
        auto fault = [&](std::string field, std::string expected, std::string found) {
            faults.push_back(LevelFault{file, level.Number, std::nullopt, std::nullopt, item,
                                        std::move(field), std::move(expected), std::move(found)});
        };
        if (auto* g = std::get_if<CollectBubblesGoal>(&level.Goals[i])) {
            if (g->Type != ColorBubbleType::All && !colours.count(g->Type))
                fault("Type", "a colour on the board or in AvailableColors",
                      std::string(EnumName(g->Type)));
            if (g->Amount > most)
                fault(
                    "Amount",
                    "at most " + std::to_string(most) + " (the bubbles on the board and the shots)",
                    std::to_string(g->Amount));
        } else if (auto* c = std::get_if<CollectCollectablesGoal>(&level.Goals[i])) {
            long long there = collectables[c->Type];
            if (there == 0)
                fault("Type", "a kind that is on the board",
                      std::string(EnumName(c->Type)) + ", none on the board");
            else if (c->Amount > there)
                fault("Amount",
                      "at most " + std::to_string(there) + " (as many as the board holds)",
                      std::to_string(c->Amount));
        } else if (auto* r = std::get_if<CollectRandomBubblesGoal>(&level.Goals[i])) {
            if (r->Amount > most)
                fault(
                    "Amount",
                    "at most " + std::to_string(most) + " (the bubbles on the board and the shots)",
                    std::to_string(r->Amount));
        }
    }
}

void CheckBackground(const LevelInfo& level, const std::string& file,
                     const std::set<std::string, std::less<>>& sprites,
                     std::vector<LevelFault>& faults) {
    if (level.BackgroundSprite.empty() || sprites.count(level.BackgroundSprite)) return;
    faults.push_back(LevelFault{file, level.Number, std::nullopt, std::nullopt, "",
                                "BackgroundSprite", "a sprite of Sprites/manifest.json",
                                "\"" + level.BackgroundSprite + "\""});
}

// The two configuration files: the tuning the levels are played with and the services'
// settings.
void CheckConfiguration(std::vector<LevelFault>& faults) {
    GameConfigurationResult tuning = GameConfiguration::Load();
    faults.insert(faults.end(), tuning.Faults.begin(), tuning.Faults.end());
    const std::string services = std::string(ServiceSettings::kResourceKey) + ".json";
    auto text = Resources::LoadText(ServiceSettings::kResourceKey);
    if (!text) {
        faults.push_back(FileFault(services, "the services' settings", "no file"));
        return;
    }
    std::vector<ServiceSettings::Fault> found;
    ServiceSettings::Parse(*text, &found);
    for (const ServiceSettings::Fault& f : found)
        faults.push_back(LevelFault{services, std::nullopt, std::nullopt, std::nullopt, f.Section,
                                    f.Field, f.Expected, f.Found});
}

}  // namespace

LevelChecker::Report LevelChecker::CheckContent() {
    Report report;
    const std::filesystem::path root = Resources::ContentRoot();
    std::vector<LevelFile> levels = FindLevelFiles(root / "Levels", report.Faults);
    if (levels.empty() && report.Faults.empty())
        report.Faults.push_back(FileFault("Levels/", "at least one level, Levels/1.json", "none"));
    // The manifest of this content folder, not of the one read before.
    Sprites::Reload();
    std::set<std::string, std::less<>> sprites;
    for (const SpriteInfo* sprite : Sprites::All()) sprites.insert(sprite->key);
    // A missing value keeps its fallback, which is what the game would play with; the tuning
    // file's own faults are reported with the configuration below.
    const int bubbleScore = GameConfiguration::Load().Config.DefaultBubbleScore;
    for (const LevelFile& level : levels) {
        std::string name = "Levels/" + level.path.filename().string();
        FileText file = ReadFile(level.path);
        if (!file.text) {
            report.Faults.push_back(FileFault(name, "a readable level file", file.problem));
            continue;
        }
        LevelLoadResult result = LevelReader::Parse(*file.text, name, level.number);
        report.Faults.insert(report.Faults.end(), result.Faults.begin(), result.Faults.end());
        if (result.Level) {
            CheckStarsReachable(*result.Level, name, bubbleScore, report.Faults);
            CheckGoalsReachable(*result.Level, name, report.Faults);
            CheckBackground(*result.Level, name, sprites, report.Faults);
        }
        ++report.LevelsChecked;
    }
    // The map unlocks levels one after the other, so a hole would stop progress there.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        int expected = static_cast<int>(i) + 1;
        if (levels[i].number != expected) {
            report.Faults.push_back(FileFault(
                "Levels/" + std::to_string(expected) + ".json",
                "level " + std::to_string(expected) + " (levels are numbered from 1 without gaps)",
                "no file"));
            break;
        }
    }
    int levelCount = levels.empty() ? 0 : levels.back().number;
    FileText list = ReadFile(root / "Json" / "BubbleList.json");
    if (!list.text) {
        report.Faults.push_back(FileFault("Json/BubbleList.json", "the bubble list file",
                                          list.problem.empty() ? "no file" : list.problem));
    } else {
        auto faults = BubbleListReader::CheckAll(*list.text, "Json/BubbleList.json", levelCount);
        report.Faults.insert(report.Faults.end(), faults.begin(), faults.end());
    }
    CheckConfiguration(report.Faults);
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
