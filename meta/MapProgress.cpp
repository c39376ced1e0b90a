#include "meta/MapProgress.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "level/content/BubbleListReader.hpp"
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

// What a file held when it was last read. Its bytes are hashed rather than its time
// looked at: a file rewritten within the file system's clock tick keeps its time, and reading
// a level's few kilobytes costs little beside parsing and checking them.
struct FileStamp {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(std::string_view key) {
    std::optional<std::string> text = Resources::LoadText(key);
    if (!text) return std::nullopt;
    return FileStamp{text->size(), std::hash<std::string>{}(*text)};
}

// Whether each level can be played, as found on an earlier visit of the map. Reading and
// checking every level with the bubble list is most of the cost of opening the map, and the
// shipped content does not change while the game runs; the designers' tools do change it, so
// an answer holds only while the level file, the bubble list and the content folder are
// those it was found with.
struct PlayableCache {
    std::filesystem::path root;
    std::optional<FileStamp> list;
    struct Entry {
        std::optional<FileStamp> file;
        bool playable = false;
    };
    std::map<int, Entry> levels;
};

PlayableCache& Cache() {
    static PlayableCache cache;
    return cache;
}

bool Playable(PlayableCache& cache, int level) {
    const std::string key = FileUtils::LevelKey(level);
    std::optional<FileStamp> stamp = StampOf(key);
    auto it = cache.levels.find(level);
    if (stamp && it != cache.levels.end() && it->second.file == stamp) return it->second.playable;
    const bool playable = FileUtils::FileExists(key);
    // A file that cannot be read is asked about again next time.
    if (stamp)
        cache.levels[level] = {stamp, playable};
    else
        cache.levels.erase(level);
    return playable;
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
    PlayableCache& cache = Cache();
    const std::filesystem::path& root = Resources::ContentRoot();
    std::optional<FileStamp> list = StampOf(BubbleListReader::kKey);
    if (cache.root != root || !list || cache.list != list) {
        cache.levels.clear();
        cache.root = root;
        cache.list = list;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(root / "Levels", ec);
    if (ec) return levels;
    for (const auto& entry : it) {
        auto n = LevelNumberOfFile(entry.path());
        if (n && Playable(cache, *n)) levels.push_back(*n);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

}  // namespace qy
