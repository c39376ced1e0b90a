/*
 * Collects assertion failures by swapping the engine's handler for the recorder's lifetime.
 */
#include "tests/support/AssertRecorder.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace qy::test {

// The handler captures this, so the recorder must stay at one address; failures_ is declared first
// and is ready before the swap.
AssertRecorder::AssertRecorder()
    : previous_(Assert::SetHandler([this](const AssertFailure& f) { failures_.push_back(f); })) {}

AssertRecorder::~AssertRecorder() {
    // Nested recorders must end in reverse order.
    Assert::SetHandler(std::move(previous_));
}

int AssertRecorder::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& f : failures_)
        if (f.message.find(fragment) != std::string::npos) ++n;
    return n;
}

void InstallFailingAssertHandler() {
    Assert::SetHandler([](const AssertFailure& f) {
        ADD_FAILURE_AT(f.file.c_str(), f.line)
            << "assertion failed: " << f.message << " (" << f.condition << ")";
    });
}

}  // namespace qy::test
