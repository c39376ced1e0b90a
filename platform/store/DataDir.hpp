#pragma once

#include <filesystem>

namespace qy {

// The folder where the game keeps what it writes for the player (the preference store).
// Default() follows the XDG base directories; the game's --data-dir and tests replace it
// with Set().
class DataDir {
  public:
    // $XDG_DATA_HOME/quillamy when XDG_DATA_HOME is set and absolute (a relative value is
    // invalid and ignored), otherwise $HOME/.local/share/quillamy. Empty when there is no
    // home folder either: callers refuse rather than keep saves where others can reach them.
    static std::filesystem::path Default();
    // The folder set with Set(), or Default() when none was set.
    static std::filesystem::path Current();
    static void Set(const std::filesystem::path& dir);
    // Forgets the folder given to Set(), so Current() follows Default() again.
    static void Reset();
    // Creates Current() (and its parents) when missing, readable by the owner only. False when
    // it cannot be made, or when there is no folder to make.
    [[nodiscard]] static bool EnsureExists();
};

}  // namespace qy
