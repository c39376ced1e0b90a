#include "platform/store/DataDir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace qy {
namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// HOME can be missing (services, some CI runners); the password database still knows the home.
// With neither there is no folder of the player's own: saves in a shared temporary folder could
// be read or replaced by anyone, so the answer is no folder at all.
std::filesystem::path HomeDir() {
    if (auto home = AbsoluteFromEnv("HOME")) return *home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && std::filesystem::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataDir::Default() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / "quillamy";
    std::filesystem::path home = HomeDir();
    if (home.empty()) return {};
    return home / ".local" / "share" / "quillamy";
}

std::filesystem::path DataDir::Current() {
    return Override() ? *Override() : Default();
}

void DataDir::Set(const std::filesystem::path& dir) {
    Override() = dir;
}

void DataDir::Reset() {
    Override().reset();
}

bool DataDir::EnsureExists() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = Current();
    if (dir.empty()) return false;
    // Saves and logs are the player's own: every folder made here is for the owner only. A
    // folder that was there already keeps the modes someone chose for it.
    std::vector<fs::path> missing;
    for (fs::path p = fs::absolute(dir, ec); !p.empty() && !fs::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(dir, ec);
    for (const fs::path& made : missing) fs::permissions(made, fs::perms::owner_all, ec);
    return fs::is_directory(dir, ec);
}

}  // namespace qy
