/*
 * Checks the text form of a list of play steps in both directions: ParseSteps turns
 * comma-separated items into PlayStep values, and FormatSteps prints them in a form without
 * spaces. Bad input must give no value at all, with an error text that points at the offending
 * item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/PlaySession.hpp"

namespace qy {
namespace {

TEST(PlayStepsTest, AListReadsIntoItsStepsAndPrintsBackTheSame) {
    std::string error;
    auto steps = ParseSteps(" 97.5, cell:3:4 ,swap,energy,booster:2,90,25.25", error);
    ASSERT_TRUE(steps.has_value()) << error;
    ASSERT_EQ(steps->size(), 7u);
    EXPECT_EQ((*steps)[0], PlayStep::Angle(97.5f));
    EXPECT_EQ((*steps)[1].kind, PlayStep::Kind::Cell);
    EXPECT_EQ((*steps)[1].row, 3);
    EXPECT_EQ((*steps)[1].column, 4);
    EXPECT_EQ((*steps)[2].kind, PlayStep::Kind::Swap);
    EXPECT_EQ((*steps)[3].kind, PlayStep::Kind::Energy);
    EXPECT_EQ((*steps)[4].kind, PlayStep::Kind::Booster);
    EXPECT_EQ((*steps)[4].booster, 2);
    // Angles print as the shortest text that reads back the same.
    EXPECT_EQ(FormatSteps(*steps), "97.5,cell:3:4,swap,energy,booster:2,90,25.25");

    // Every angle survives the round trip, the bots' half degrees and odd ones alike.
    for (float a : {25.5f, 89.5f, 154.5f, 33.333f, 0.1f, -12.75f}) {
        // The comparison below is exact, so ToString has to print enough digits to recover the
        // same float, even for 33.333f, which binary cannot hold exactly.
        auto back = ParseSteps(PlayStep::Angle(a).ToString(), error);
        ASSERT_TRUE(back.has_value()) << a;
        EXPECT_EQ(back->front().angle, a);
    }
}

TEST(PlayStepsTest, ABadItemIsNamed) {
    struct Case {
        const char* list;
        const char* says;
    };
    // One bad item rejects the whole list. The cases include a missing column, a negative row, a
    // booster number out of range, text after a valid number, and "nan", which standard number
    // parsing would accept.
    for (Case c : {Case{"", "empty"}, Case{"90,,80", "empty step"}, Case{"cell:3", "cell:3"},
                   Case{"cell:-1:2", "cell:-1:2"}, Case{"booster:4", "booster:4"},
                   Case{"booster:x", "booster:x"}, Case{"up", "up"}, Case{"90deg", "90deg"},
                   Case{"nan", "nan"}}) {
        std::string error;
        EXPECT_FALSE(ParseSteps(c.list, error).has_value()) << c.list;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.list << ": " << error;
    }
}

}  // namespace
}  // namespace qy
