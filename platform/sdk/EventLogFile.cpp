/*
 * Appends text lines to a file of limited size and supplies the UTC timestamps that go into them.
 * Each Append creates the parent folder if needed, lets RotateIfFull move a full file aside, then
 * opens the file anew for its single write.
 */
#include "platform/sdk/EventLogFile.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/debug/Debug.hpp"
#include "platform/debug/LineFile.hpp"
#include "platform/math/Clock.hpp"

namespace qy {

// A cap of 0 becomes 1, which puts each line in a file of its own.
EventLogFile::EventLogFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes == 0 ? 1 : maxBytes) {}

std::string EventLogFile::TimestampNow() {
    using namespace std::chrono;
    auto now = Clock::Now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t secs = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return text;
}

// The suffix is added to the whole name, so events.jsonl gives events.jsonl.1.
std::filesystem::path EventLogFile::rotatedPath() const {
    std::filesystem::path p = path_;
    p += ".1";
    return p;
}

// incoming includes the newline. With a cap of 100, a file of 90 bytes takes 10 more but is
// rotated before 11. A missing or empty file is left alone, so a line longer than the cap is still
// written.
void EventLogFile::RotateIfFull(std::uintmax_t incoming) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path_, ec);
    if (ec || size == 0 || size + incoming <= maxBytes_) return;
    std::filesystem::rename(path_, rotatedPath(), ec);
    if (ec) {
        // Never let one file grow without bound: start over in place instead.
        std::filesystem::remove(path_, ec);
    }
}

bool EventLogFile::Append(std::string_view line) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    RotateIfFull(line.size() + 1);
    // One write per line: a full disk leaves the file without the line, never with part of it.
    LineFile file;
    if (!file.Open(path_) || !file.Append(line)) {
        if (!reportedFailure_)
            Debug::LogError("cannot write the event file " + path_.string() + ": " + file.error() +
                            " (further failures are not logged)");
        reportedFailure_ = true;
        return false;
    }
    return true;
}

}  // namespace qy
