#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qy {

// An append-only file of text lines with a size cap. When a line would take the file past the
// cap, the file becomes "<name>.1" (replacing the previous one) and a fresh file is started,
// so at most about twice the cap is ever kept on disk.
class EventLogFile {
  public:
    EventLogFile(std::filesystem::path path, std::uintmax_t maxBytes);

    // Appends line and a newline. False (logged once) when the file cannot be written.
    bool Append(std::string_view line);

    // The wall clock (platform Clock, pinnable in tests) as UTC ISO 8601 with milliseconds.
    static std::string TimestampNow();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path rotatedPath() const;

  private:
    void RotateIfFull(std::uintmax_t incoming);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    bool reportedFailure_ = false;
};

}  // namespace qy
