/*
 * Turns resource keys into files under one shared content root and reads their text. Resolve
 * checks the key before touching the disk, and LoadText builds on it, so a refused key and an
 * absent file both give nullopt.
 */
#include "platform/Resources.hpp"

#include <array>
#include <fstream>
#include <sstream>

namespace qy {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = QY_DEFAULT_CONTENT_DIR;
    return root;
}

bool IsSafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(key)};
    // Compares whole path segments, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
}

const std::filesystem::path& Resources::ContentRoot() {
    return Root();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view key) {
    if (!IsSafeKey(key)) return std::nullopt;
    // Tried in this order, so 3.json wins over 3.txt when both exist.
    static constexpr std::array<const char*, 3> kExtensions = {".json", ".txt", ""};
    std::error_code ec;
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
    // An empty file gives an empty string, not nullopt.
    text << in.rdbuf();
    return text.str();
}

}  // namespace qy
