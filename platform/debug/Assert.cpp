/*
 * Routes failed assertions to one process-wide handler. Fail copies the failure's text into owned
 * strings, takes a copy of the handler under the mutex and runs that copy after unlocking; with no
 * handler set, LogAndStop takes over. SetHandler swaps the same shared handler under the same
 * mutex.
 */
#include "platform/debug/Assert.hpp"

#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/debug/Debug.hpp"

namespace qy {
namespace {

struct HandlerState {
    std::mutex mutex;
    Assert::Handler handler;
};

HandlerState& State() {
    // Built on first use, so an assertion that fails during another file's static initialisation
    // still finds a constructed mutex.
    static HandlerState state;
    return state;
}

}  // namespace

Assert::Handler Assert::SetHandler(Handler handler) {
    HandlerState& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.handler, std::move(handler));
}

bool Assert::Fail(std::string_view condition, std::string_view message, std::string_view file,
                  int line) {
    AssertFailure failure{std::string(condition), std::string(message), std::string(file), line};
    Handler handler;
    {
        HandlerState& s = State();
        std::lock_guard lock(s.mutex);
        handler = s.handler;
    }
    // Called outside the lock: a handler may log, throw or install another handler.
    if (handler) {
        handler(failure);
    } else {
        LogAndStop(failure);
    }
    return false;
}

void Assert::LogAndStop(const AssertFailure& failure) {
    Debug::LogError(failure.file + ":" + std::to_string(failure.line) +
                    ": assertion failed: " + failure.message + " (" + failure.condition + ")");
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace qy
