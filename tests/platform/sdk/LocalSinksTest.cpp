/*
 * Sends awkward texts through the analytics and attribution sinks and reads the files back from
 * disk. Both sinks get the same values in the same order, so line i of either file belongs to case
 * i.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/LocalAnalyticsSdk.hpp"
#include "platform/sdk/LocalAttributionSdk.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

// Splits at real line breaks without parsing, so a break that was not escaped would show up as an
// extra line.
std::vector<std::string> RawLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Values reach the sinks from anywhere (SDK error texts, level data): whatever they hold, each
// event stays one line of valid JSON that gives the text back.
TEST(LocalSinks, EveryEventIsOneValidJsonLineWhateverItsText) {
    // Value and expected differ only for broken UTF-8, where each of the two invalid bytes comes
    // back as one replacement character, U+FFFD.
    struct Case {
        const char* what;
        std::string value;
        std::string expected;  // as read back
    } cases[] = {
        {"quotes and backslash", R"(say "hi" \ bye)", R"(say "hi" \ bye)"},
        {"line breaks and tabs", "a\nb\r\nc\td", "a\nb\r\nc\td"},
        {"control character", std::string("x\x01y"), std::string("x\x01y")},
        {"non-ASCII", "上报:第3关", "上报:第3关"},
        {"broken UTF-8", std::string("ok\xff\xfe"), "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"one space", " ", " "},
    };
    GameHarness h;
    // A cap of 1048576 bytes is far more than these few events need, so no line is rotated out of
    // the file that is read.
    LocalAnalyticsSdk analytics(h.dataDir(), 1 << 20);
    LocalAttributionSdk attribution(h.dataDir(), 1 << 20);
    for (const Case& c : cases) {
        analytics.LogEvent("a_test", c.value);
        attribution.SendEvent("a_test", {{"a_test", c.value}});
    }
    auto analyticsLines = RawLines(analytics.file().path());
    auto attributionLines = RawLines(attribution.file().path());
    // The counts must match before the loop below uses one index for the cases and both files.
    ASSERT_EQ(analyticsLines.size(), std::size(cases));
    ASSERT_EQ(attributionLines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        // With exceptions switched off, bad JSON gives a discarded value, so the test can print
        // the offending line.
        auto a = nlohmann::json::parse(analyticsLines[i], nullptr, false);
        auto b = nlohmann::json::parse(attributionLines[i], nullptr, false);
        ASSERT_FALSE(a.is_discarded()) << analyticsLines[i];
        ASSERT_FALSE(b.is_discarded()) << attributionLines[i];
        EXPECT_EQ(a["value"], cases[i].expected);
        EXPECT_EQ(b["map"]["a_test"], cases[i].expected);
    }
}

}  // namespace
}  // namespace qy::test
