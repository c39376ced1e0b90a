#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qy {

// A programming fault found at run time: something the engine's callers must never do
// (make a transform its own ancestor, destroy objects from their own destroy hooks without
// end, hand the frame loop a negative time step). Content faults are not assertions: bad
// files are reported to the designer through the content checks and the log.
struct AssertFailure {
    std::string condition;
    std::string message;
    std::string file;
    int line = 0;
};

// Where a failed QY_ASSERT goes. By default it is logged with its file and line, and in a
// development build (no NDEBUG) the program then aborts, so the fault is seen where it
// happens instead of as odd behaviour later. A release build logs and carries on with the
// safe fallback that follows every assertion.
// Tests replace the handler to record failures (and check that a fault is caught) or to
// fail the running test instead of aborting the whole test program.
class Assert {
  public:
    using Handler = std::function<void(const AssertFailure&)>;

    // Installs a handler and returns the one it replaces; an empty handler restores the
    // default.
    static Handler SetHandler(Handler handler);
    // Reports a failure to the current handler; returns false so that QY_ASSERT reads as a
    // condition. Not for direct use.
    static bool Fail(std::string_view condition, std::string_view message, std::string_view file,
                     int line);
    // The default: log, then abort in a development build.
    static void LogAndStop(const AssertFailure& failure);
};

}  // namespace qy

// True when cond holds; otherwise reports the failure and gives false, so the caller goes on
// with its safe fallback:  if (!QY_ASSERT(ok, "why it matters")) return;
#define QY_ASSERT(cond, message) \
    (static_cast<bool>(cond) || ::qy::Assert::Fail(#cond, (message), __FILE__, __LINE__))
