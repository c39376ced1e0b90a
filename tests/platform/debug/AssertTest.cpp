/*
 * Exercises the assert macro through Guarded, which is given a null pointer whenever a failure is
 * wanted. A failed check makes the macro evaluate to false and passes an AssertFailure to the
 * handler currently set, so each test first decides who receives it: a recorder, a throwing lambda
 * or the empty default. Handlers are process-wide state, so a replaced one is put back before the
 * test goes on.
 */
#include "platform/debug/Assert.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/debug/Debug.hpp"
#include "tests/support/AssertRecorder.hpp"

namespace qy {
namespace {

// If the handler returns, the caller gets -1 and the pointer is never read; if it throws, neither
// return is reached.
int Guarded(int* value) {
    if (!QY_ASSERT(value != nullptr, "Guarded needs a value")) return -1;
    return *value;
}

TEST(Assert, AHeldConditionReportsNothingAndAFailedOneReportsWhereAndWhy) {
    test::AssertRecorder asserts;
    int v = 7;
    EXPECT_EQ(Guarded(&v), 7);
    EXPECT_TRUE(asserts.failures().empty());
    EXPECT_EQ(Guarded(nullptr), -1);
    ASSERT_EQ(asserts.failures().size(), 1u);
    const AssertFailure& f = asserts.failures()[0];
    EXPECT_EQ(f.message, "Guarded needs a value");
    // The condition is the source text of the check, so renaming the parameter changes this
    // string.
    EXPECT_EQ(f.condition, "value != nullptr");
    EXPECT_NE(f.file.find("AssertTest.cpp"), std::string::npos);
    EXPECT_GT(f.line, 0);
}

TEST(Assert, TheMessageIsOnlyBuiltWhenTheConditionFails) {
    test::AssertRecorder asserts;
    int built = 0;
    auto message = [&] {
        ++built;
        return std::string("costly");
    };
    QY_ASSERT(true, message());
    EXPECT_EQ(built, 0);
    QY_ASSERT(false, message());
    EXPECT_EQ(built, 1);
}

TEST(Assert, HandlersNestAndAThrowingOneStopsTheCaller) {
    test::AssertRecorder outer;
    {
        Assert::Handler before =
            Assert::SetHandler([](const AssertFailure& f) { throw std::logic_error(f.message); });
        EXPECT_THROW(Guarded(nullptr), std::logic_error);
        // Without this, the failure at the end would throw instead of reaching outer.
        Assert::SetHandler(before);
    }
    {
        test::AssertRecorder inner;
        Guarded(nullptr);
        EXPECT_EQ(inner.failures().size(), 1u);
    }
    EXPECT_TRUE(outer.failures().empty());
    Guarded(nullptr);
    EXPECT_EQ(outer.failures().size(), 1u);
}

#ifndef NDEBUG
TEST(AssertDeathTest, TheDefaultHandlerStopsADevelopmentBuildWithFileAndLine) {
    EXPECT_DEATH(
        {
            Assert::SetHandler({});
            Guarded(nullptr);
        },
        "AssertTest.cpp:[0-9]+: assertion failed: Guarded needs a value");
}
#else
TEST(Assert, TheDefaultHandlerLogsAReleaseBuildAndGoesOn) {
    Assert::Handler before = Assert::SetHandler({});
    // An earlier message left in the record could otherwise satisfy the search below.
    Debug::ClearRecord();
    EXPECT_EQ(Guarded(nullptr), -1);
    Assert::SetHandler(before);
    EXPECT_TRUE(Debug::Contains("assertion failed: Guarded needs a value"));
}
#endif

}  // namespace
}  // namespace qy
