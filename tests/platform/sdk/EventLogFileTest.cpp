/*
 * Exercises the size cap of an append-only line file: what stays in the current file, what moves
 * to the older one, and what happens when writing is impossible. Each test writes below the
 * harness's data folder and reads the files back from disk, so it sees the stored bytes rather
 * than the object's own bookkeeping.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/EventLogFile.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line gets the same length so that sizes can be counted by hand: "event-1" has 7 characters
// and takes 22 dots to reach 29.
std::string Line(int n) {
    std::string s = "event-" + std::to_string(n);
    return s + std::string(29 - s.size(), '.');  // 30 bytes with the newline
}

TEST(EventLogFile, RotatesIntoOneOlderFileWhenTheCapWouldBePassed) {
    GameHarness h;
    EventLogFile file(h.dataDir() / "events" / "analytics.jsonl", 100);
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(file.Append(Line(i)));
    // Three lines of 30 bytes fit under the cap of 100, so nothing has rotated yet.
    EXPECT_EQ(std::filesystem::file_size(file.path()), 90u);
    EXPECT_FALSE(std::filesystem::exists(file.rotatedPath()));

    ASSERT_TRUE(file.Append(Line(4)));  // 120 > 100: the first three move aside
    EXPECT_EQ(LinesOf(file.path()), (std::vector<std::string>{Line(4)}));
    EXPECT_EQ(LinesOf(file.rotatedPath()), (std::vector<std::string>{Line(1), Line(2), Line(3)}));

    for (int i = 5; i <= 7; ++i) ASSERT_TRUE(file.Append(Line(i)));
    EXPECT_EQ(LinesOf(file.path()), (std::vector<std::string>{Line(7)}));
    EXPECT_EQ(LinesOf(file.rotatedPath()), (std::vector<std::string>{Line(4), Line(5), Line(6)}))
        << "only one older file is kept";
    // Listing the folder would also reveal a third file under a name the class does not report.
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(file.path().parent_path()))
        files.push_back(e.path().filename());
    EXPECT_EQ(files.size(), 2u);
}

TEST(EventLogFile, ALineLongerThanTheCapStillLandsInAFreshFile) {
    GameHarness h;
    EventLogFile file(h.dataDir() / "a.jsonl", 10);
    ASSERT_TRUE(file.Append("short"));
    std::string big(50, 'x');
    // The big line is over the cap of 10 on its own. It still moves "short" aside first and is
    // then written whole, not cut or refused.
    ASSERT_TRUE(file.Append(big));
    EXPECT_EQ(LinesOf(file.path()), (std::vector<std::string>{big}));
    EXPECT_EQ(LinesOf(file.rotatedPath()), (std::vector<std::string>{"short"}));
}

TEST(EventLogFile, AnUnwritablePlaceIsReportedNotCrashed) {
    GameHarness h;
    // The temporary stream closes at the end of this statement, so a plain file stands where the
    // log needs a folder.
    std::ofstream(h.dataDir() / "blocker") << "a file, not a folder";
    EventLogFile file(h.dataDir() / "blocker" / "a.jsonl", 100);
    EXPECT_FALSE(file.Append("lost"));
    EXPECT_TRUE(GameHarness::LogContains("cannot write the event file"));
}

}  // namespace
}  // namespace qy::test
