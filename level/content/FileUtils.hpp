#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/board/LevelInfo.hpp"
#include "level/content/LevelLoadResult.hpp"

namespace qy {

// Finds level records among the resources, under the key "Levels/<number>".
class FileUtils {
  public:
    // "Levels/12": the number in decimal, no leading zeros.
    static std::string LevelKey(int levelNum);

    // The level record, or nothing when there is none or when it fails the check (each fault
    // is then written to the debug log; a missing record is not reported).
    [[nodiscard]] static std::optional<LevelInfo> LoadLevel(int levelNum);

    // The full outcome of reading one level, faults included. A missing record gives no level
    // and no faults.
    static LevelLoadResult LoadLevelChecked(int levelNum);

    // Whether the key names a level that can be played: the record exists and passes the
    // check, and the bubble list has a valid element for it. A level that fails counts as
    // missing, so the map never offers it.
    static bool FileExists(std::string_view path);

    // The level number in a key "Levels/<n>", or nothing for any other key.
    static std::optional<int> LevelNumberOf(std::string_view path);
};

}  // namespace qy
