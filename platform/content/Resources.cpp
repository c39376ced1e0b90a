/*
 * Maps resource keys to files under one content folder and loads them as text or as parsed
 * templates. LoadTemplate looks in the cache first, then goes through Resolve, LoadText and
 * Template::Parse, and stores the result if it is good. The folder and the cache are
 * function-local statics shared by all calls. LoadAsync hands its request to the current engine's
 * TemplateLoadQueue.
 */
#include "platform/content/Resources.hpp"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/content/Template.hpp"
#include "platform/content/TemplateLoadQueue.hpp"
#include "platform/loop/Engine.hpp"

namespace qy {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = Resources::DefaultContentRoot();
    return root;
}

// Compares whole path segments, so "a..b" passes while "a/../b" and "a/./b" are refused.
bool IsSafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(key)};
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

// std::less<> lets find take a string_view without building a std::string for the lookup.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& TemplateCache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

}  // namespace

std::filesystem::path Resources::InstalledContentBeside(const std::filesystem::path& executable) {
    // <prefix>/bin/quillamy reads <prefix>/share/quillamy/content.
    return executable.parent_path().parent_path() / "share" / "quillamy" / "content";
}

std::filesystem::path Resources::DefaultContentRoot() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed symlink read, as on a system without /proc, falls through to the build-time folder.
    if (!ec) {
        std::filesystem::path installed = InstalledContentBeside(exe);
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    // Run from the build tree: the source tree's folder the build was made from.
    return QY_DEFAULT_CONTENT_DIR;
}

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    // The same key may mean another file under the new folder, so templates from the old one must
    // go.
    TemplateCache().clear();
}

const std::filesystem::path& Resources::ContentRoot() {
    return Root();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view key) {
    if (!IsSafeKey(key)) return std::nullopt;
    static constexpr std::array<const char*, 3> kExtensions = {".json", ".txt", ""};
    std::error_code ec;
    // The order decides between files of the same name: for "Levels/3" the file Levels/3.json
    // hides Levels/3.txt, and the bare name comes last.
    for (const char* ext : kExtensions) {
        std::filesystem::path candidate = Root() / (std::string(key) + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view key) {
    auto path = Resolve(key);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view key) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto path = Resolve(key);
    if (!path) {
        return std::make_shared<const Template>(
            Template::Failed(std::string(key) + ": no template with this key in content"));
    }
    // Messages name the file relative to the content folder, as in "Popups/WinPopup.json".
    std::string file = path->lexically_relative(Root()).generic_string();
    auto text = LoadText(key);
    if (!text) {
        return std::make_shared<const Template>(Template::Failed(file + ": cannot be read"));
    }
    auto loaded = std::make_shared<const Template>(Template::Parse(*text, file));
    if (loaded->ok()) cache.emplace(std::string(key), loaded);
    return loaded;
}

void Resources::LoadAsync(std::string key, TemplateCallback done) {
    if (!Engine::HasCurrent()) {
        // Without a frame loop there is no later frame to deliver on.
        if (done)
            done(std::make_shared<const Template>(
                Template::Failed(key + ": asynchronous load needs a running engine")));
        return;
    }
    Engine::Current().GetSystem<TemplateLoadQueue>().Add(std::move(key), std::move(done));
}

// Drops only the cache's references; templates held elsewhere live on through their shared_ptr.
void Resources::ClearTemplateCache() {
    TemplateCache().clear();
}

}  // namespace qy
