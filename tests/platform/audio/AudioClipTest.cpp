#include "platform/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qy {
namespace {

// Clips keep 16-bit values: what comes back must be the float it was made from to within
// half a step, full scale must not wrap round to the other sign, and broken values must not
// turn into full-scale clicks.
TEST(AudioClipTest, SamplesComeBackWithin16BitsAndOutOfRangeValuesAreHeld) {
    constexpr float kStep = 1.0f / 32768.0f;
    struct Case {
        float made;
        float expected;
        float tolerance;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.25f, 0.25f, 0.0f},
        {-0.5f, -0.5f, 0.0f},
        {-1.0f, -1.0f, 0.0f},
        {1.0f, 1.0f, kStep},  // the largest positive value is one step short
        {0.1f, 0.1f, kStep / 2},
        {-0.333333f, -0.333333f, kStep / 2},
        {kStep * 0.49f, 0.0f, 0.0f},
        {1.7f, 1.0f, kStep},
        {-3.0f, -1.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f, kStep},
        {-std::numeric_limits<float>::infinity(), -1.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    std::vector<float> made;
    for (const Case& c : cases) made.push_back(c.made);
    ClipRef mono = AudioClip::Make("mono", 44100, 1, made);
    ASSERT_EQ(mono->frames(), made.size());
    const std::vector<float> back = mono->samples();
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "made from " << cases[i].made);
        EXPECT_NEAR(mono->Sample(i, 0), cases[i].expected, cases[i].tolerance);
        EXPECT_EQ(mono->Sample(i, 1), mono->Sample(i, 0)) << "a mono clip answers both channels";
        EXPECT_EQ(back[i], mono->Sample(i, 0));
    }

    // Interleaved stereo: each channel reads its own values.
    ClipRef stereo = AudioClip::Make("stereo", 44100, 2, {0.5f, -0.25f, -1.0f, 0.125f});
    ASSERT_EQ(stereo->frames(), 2u);
    EXPECT_EQ(stereo->Sample(0, 0), 0.5f);
    EXPECT_EQ(stereo->Sample(0, 1), -0.25f);
    EXPECT_EQ(stereo->Sample(1, 0), -1.0f);
    EXPECT_EQ(stereo->Sample(1, 1), 0.125f);
}

}  // namespace
}  // namespace qy
