#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qy {

// Content is found by resource key: "Levels/3" is content/Levels/3.json (or .txt, or the
// bare name). The content folder is the one baked in at build time unless a setting
// (--content DIR, or SetContentRoot) points elsewhere.
class Resources {
  public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();

    // The file a key resolves to, if any. Keys never leave the content folder:
    // absolute keys and ".." segments resolve to nothing.
    static std::optional<std::filesystem::path> Resolve(std::string_view key);
    static bool Exists(std::string_view key) { return Resolve(key).has_value(); }

    // The whole text of the file behind a key.
    static std::optional<std::string> LoadText(std::string_view key);
};

}  // namespace qy
