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
std::filesystem::path HomeDir() {
    if (auto home = AbsoluteFromEnv("HOME")) return *home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && std::filesystem::path(found->pw_dir).is_absolute())
        return found->pw_dir;
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path DataDir::Default() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / "quillamy";
    return HomeDir() / ".local" / "share" / "quillamy";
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
    std::error_code ec;
    std::filesystem::path dir = Current();
    std::filesystem::create_directories(dir, ec);
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace qy
