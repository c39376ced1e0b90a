#include "platform/debug/LineFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qy {

LineFile::~LineFile() {
    Close();
}

bool LineFile::Open(const std::filesystem::path& path) {
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    error_.clear();
    return true;
}

void LineFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool LineFile::Append(std::string_view line) {
    if (fd_ < 0) return false;
    struct stat before {};
    const bool knowsSize = ::fstat(fd_, &before) == 0;
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? std::strerror(errno) : "no space left";
            // Cut off the part of the line that made it, so the next line starts clean.
            if (written > 0 && knowsSize && ::ftruncate(fd_, before.st_size) != 0) {
                // The file stays torn; nothing more can be done from here.
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace qy
