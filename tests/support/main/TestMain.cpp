#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.hpp"

// Every test program's entry: as gtest's own main, but a failed engine assertion fails the
// test that caused it (with the assertion's file and line) instead of aborting the program
// and losing the report of every other test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qy::test::InstallFailingAssertHandler();
    return RUN_ALL_TESTS();
}
