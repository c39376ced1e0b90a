/*
 * Maps level numbers to resource keys and back, and loads the records behind them.
 * LoadLevelChecked does the reading; LoadLevel and FileExists build on it and write the faults to
 * the debug log. FileExists parses both the level and its bubble list element on each call, so it
 * costs far more than a plain lookup.
 */
#include "level/content/FileUtils.hpp"

#include <charconv>

#include "level/content/BubbleListReader.hpp"
#include "level/content/LevelReader.hpp"
#include "platform/content/Resources.hpp"
#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

constexpr std::string_view kPrefix = "Levels/";

// The source named in fault lines: the file the key resolved to, relative to the content folder.
std::string FileNameOf(std::string_view key) {
    auto path = Resources::Resolve(key);
    if (!path) return std::string(key);
    std::error_code ec;
    auto relative = std::filesystem::relative(*path, Resources::ContentRoot(), ec);
    // Falls back to the full path when no relative one can be formed; generic_string writes
    // forward slashes on every platform.
    return ec || relative.empty() ? path->string() : relative.generic_string();
}

}  // namespace

std::string FileUtils::LevelKey(int levelNum) {
    return std::string(kPrefix) + std::to_string(levelNum);
}

std::optional<int> FileUtils::LevelNumberOf(std::string_view path) {
    if (path.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::string_view digits = path.substr(kPrefix.size());
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    int number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "12a" stops at the 'a' and a number too large for int sets the error code; neither names a
    // level.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

LevelLoadResult FileUtils::LoadLevelChecked(int levelNum) {
    std::string key = LevelKey(levelNum);
    auto text = Resources::LoadText(key);
    if (!text) return {};
    return LevelReader::Parse(*text, FileNameOf(key), levelNum);
}

std::optional<LevelInfo> FileUtils::LoadLevel(int levelNum) {
    LevelLoadResult result = LoadLevelChecked(levelNum);
    for (const LevelFault& fault : result.Faults) Debug::Log(fault.ToString());
    // The move is needed because a member of a local is not moved implicitly; without it the whole
    // level would be copied.
    return std::move(result.Level);
}

bool FileUtils::FileExists(std::string_view path) {
    auto number = LevelNumberOf(path);
    // The key and the lookup are tested first, so a key that leads nowhere is turned down without
    // parsing or logging.
    if (!number || !Resources::Exists(path)) return false;
    LevelLoadResult level = LoadLevelChecked(*number);
    BubbleListResult list = BubbleListReader::ReadLevel(*number);
    for (const LevelFault& fault : level.Faults) Debug::Log(fault.ToString());
    for (const LevelFault& fault : list.Faults) Debug::Log(fault.ToString());
    // Judged only after both reads, so the log shows the faults of the level and of the list
    // together.
    return level.Ok() && list.Ok();
}

}  // namespace qy
