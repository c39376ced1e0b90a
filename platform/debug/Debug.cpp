/*
 * Passes each logged line through Write, which sends it to stderr while echo is on, to the log
 * file while one is open, and to a bounded in-memory record. All of this state sits in one
 * LogState, and its mutex is held for each whole operation, so lines from several threads do not
 * mix. Lines, Contains and ClearRecord work on the record alone.
 */
#include "platform/debug/Debug.hpp"

#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>

#include "platform/debug/LineFile.hpp"

namespace qy {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> record;
    LineFile file;
    std::string filePath;
    // A full disk fails every line; the first failure is said once, on stderr and in the record.
    bool fileFailed = false;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Past this size the oldest line makes room for the newest: after 20001 plain lines the record
// starts at the second.
constexpr std::size_t kMaxRecordedLines = 20000;

void Write(std::string_view prefix, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string text = std::string(prefix) + std::string(line);
    if (s.echo) std::cerr << text << '\n';
    if (s.file.isOpen() && !s.file.Append(text) && !s.fileFailed) {
        s.fileFailed = true;
        std::string failure = "error: cannot write the log file " + s.filePath + ": " +
                              s.file.error() + " (further lines are not written)";
        std::cerr << failure << '\n';
        s.record.push_back(std::move(failure));
    }
    // Moved only here, once stderr and the file have had their copies.
    s.record.push_back(std::move(text));
    if (s.record.size() > kMaxRecordedLines) s.record.pop_front();
}

}  // namespace

void Debug::Log(std::string_view line) {
    Write("", line);
}
void Debug::LogError(std::string_view line) {
    Write("error: ", line);
}

void Debug::OpenLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A newly opened file gets its own first-failure report, even if the one before it had failed.
    s.fileFailed = false;
    s.filePath = path;
    if (!s.file.Open(path))
        std::cerr << "cannot open log file " << path << ": " << s.file.error() << '\n';
}

void Debug::CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.Close();
}

std::vector<std::string> Debug::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Copied under the lock, so the caller can walk the result while other threads go on logging.
    return {s.record.begin(), s.record.end()};
}

void Debug::ClearRecord() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.record.clear();
}

bool Debug::Contains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.record)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::SetEchoToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

}  // namespace qy
