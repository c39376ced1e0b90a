#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qy {

class Template;

// Content is found by resource key: "Levels/3" is content/Levels/3.json (or .txt, or the
// bare name). The content folder is the one baked in at build time unless a setting
// (--content DIR, or SetContentRoot) points elsewhere.
class Resources {
  public:
    static void SetContentRoot(std::filesystem::path root);
    // Where content is read from unless SetContentRoot says otherwise: the installed copy
    // beside the running program when there is one, else the source tree it was built from.
    static std::filesystem::path DefaultContentRoot();
    static std::filesystem::path InstalledContentBeside(const std::filesystem::path& executable);
    static const std::filesystem::path& ContentRoot();

    // The file a key resolves to, if any. Keys never leave the content folder:
    // absolute keys and ".." segments resolve to nothing.
    static std::optional<std::filesystem::path> Resolve(std::string_view key);
    static bool Exists(std::string_view key) { return Resolve(key).has_value(); }

    // The whole text of the file behind a key.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view key);

    // The template behind a key ("Popups/WinPopup" is content/Popups/WinPopup.json),
    // parsed and checked against the global component registry. Never null: a template
    // that failed carries its message (Template::ok, Template::error). Good templates are
    // kept per key; failures are not, so a fixed file loads on the next try.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view key);
    // Loads a template and hands it over on a later frame of the running engine, never
    // within the call or the frame it was asked in. The callback gets the template or
    // a failed one with its message.
    using TemplateCallback = std::function<void(std::shared_ptr<const Template>)>;
    static void LoadAsync(std::string key, TemplateCallback done);
    // Forgets loaded templates (after content changed, or a new registration).
    static void ClearTemplateCache();
};

}  // namespace qy
