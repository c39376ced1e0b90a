#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qy {

// The game's debug log. Every line goes to stderr, to the log file when one is open,
// and to an in-memory record that tests read.
class Debug {
  public:
    static void Log(std::string_view line);
    static void LogError(std::string_view line);

    // Opens (appends to) a log file; a file that cannot be opened is reported once on stderr.
    static void OpenLogFile(const std::string& path);
    static void CloseLogFile();

    // The lines logged since the last ClearRecord, oldest first.
    static std::vector<std::string> Lines();
    static void ClearRecord();
    static bool Contains(std::string_view fragment);
    // Off stops the stderr copy (tests keep their output readable); the record stays.
    static void SetEchoToStderr(bool on);
};

}  // namespace qy
