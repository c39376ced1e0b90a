#include "meta/MapProgress.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

#include "level/content/FileUtils.hpp"
#include "platform/content/Resources.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "services/PrefKeys.hpp"

namespace qy {
namespace {

// "12.json" gives 12; leading zeros, signs and other names give nothing, as the level keys
// have none.
std::optional<int> LevelNumberOfFile(const std::filesystem::path& file) {
    if (file.extension() != ".json") return std::nullopt;
    std::string stem = file.stem().string();
    if (stem.empty() || stem[0] == '0') return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    if (ec != std::errc() || end != stem.data() + stem.size() || n <= 0) return std::nullopt;
    return n;
}

}  // namespace

int MapProgress::CurrentLevel() {
    int next = PlayerPrefs::GetInt(PrefKeys::NextLevel.Name, PrefKeys::NextLevel.Default);
    return next <= 0 ? 1 : next;
}

int MapProgress::Stars(int level) {
    return PlayerPrefs::GetInt(PrefKeys::LevelStars(level), 0);
}

bool MapProgress::UnlockedNextLevel() {
    return PlayerPrefs::GetInt(PrefKeys::UnlockedNextLevel.Name,
                               PrefKeys::UnlockedNextLevel.Default) == 1;
}

int MapProgress::LastSelectedLevel() {
    return PlayerPrefs::GetInt(PrefKeys::LastSelectedLevel.Name,
                               PrefKeys::LastSelectedLevel.Default);
}

void MapProgress::ResetProgress() {
    PlayerPrefs::SetInt(PrefKeys::LastSelectedLevel.Name, 0);
    PlayerPrefs::SetInt(PrefKeys::NextLevel.Name, 0);
    for (int n = PrefKeys::ResetStarsFirstLevel; n <= PrefKeys::ResetStarsLastLevel; ++n)
        PlayerPrefs::DeleteKey(PrefKeys::LevelStars(n));
}

std::vector<int> MapProgress::PlayableLevels() {
    std::vector<int> levels;
    std::error_code ec;
    std::filesystem::directory_iterator it(Resources::ContentRoot() / "Levels", ec);
    if (ec) return levels;
    for (const auto& entry : it) {
        auto n = LevelNumberOfFile(entry.path());
        if (n && FileUtils::FileExists(FileUtils::LevelKey(*n))) levels.push_back(*n);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

}  // namespace qy
