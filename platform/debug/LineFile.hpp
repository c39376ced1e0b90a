#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qy {

// An append-only text file written a whole line at a time, for logs a player may send with a
// bug report. Each line goes to the file in one write; when the disk fills up halfway through
// one, the torn end is cut off again, so the file only ever holds whole lines. New files are
// readable by the owner only.
class LineFile {
  public:
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Opens path for appending (creating it). False, with error() telling why, when it cannot.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool isOpen() const { return fd_ >= 0; }

    // Appends line and a newline. False when the line did not reach the file whole; the file
    // then ends where it ended before.
    bool Append(std::string_view line);
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace qy
