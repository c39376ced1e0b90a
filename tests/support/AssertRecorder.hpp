#pragma once

#include <string_view>
#include <vector>

#include "platform/debug/Assert.hpp"

namespace qy::test {

// Catches the engine's assertions while it lives, so a test can check that a programming
// fault is reported (and that the engine then takes its safe way out) without the test
// program failing or aborting. The handler it replaced comes back afterwards.
class AssertRecorder {
  public:
    AssertRecorder();
    ~AssertRecorder();
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<AssertFailure>& failures() const { return failures_; }
    // Failures whose message holds this text.
    int Count(std::string_view fragment) const;

  private:
    std::vector<AssertFailure> failures_;
    Assert::Handler previous_;
};

// The handler every test program starts with: a failed assertion fails the running test at
// the assertion's file and line, and the test goes on, instead of aborting the program.
void InstallFailingAssertHandler();

}  // namespace qy::test
