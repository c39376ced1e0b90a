#include "platform/debug/Debug.hpp"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace qy {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> record;
    std::ofstream file;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::size_t kMaxRecordedLines = 20000;

void Write(std::string_view prefix, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string text = std::string(prefix) + std::string(line);
    if (s.echo) std::cerr << text << '\n';
    if (s.file.is_open()) s.file << text << '\n' << std::flush;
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
    if (s.file.is_open()) s.file.close();
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) std::cerr << "cannot open log file " << path << '\n';
}

void Debug::CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

std::vector<std::string> Debug::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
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
