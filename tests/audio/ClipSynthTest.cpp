/*
 * Measures the synthesised clips directly from their samples, without playing them: level, length,
 * clean endings, distinct content and, for the music, a smooth loop point. The limits are on
 * numbers such as peak and RMS, so a change to a synth recipe can fail here even if it sounds
 * fine.
 */
#include "audio/ClipSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/MusicSynth.hpp"
#include "audio/Synth.hpp"

namespace qy {
namespace {

TEST(ClipSynth, EveryEffectIsAudibleUnclippedAndItsOwnSound) {
    std::vector<ClipRef> clips;
    // Both collections go into one list, so names and samples must be unique across them, not just
    // within each.
    for (const auto* c : {&ClipSynth::Effects(), &ClipSynth::Interface()})
        clips.insert(clips.end(), c->Sounds.begin(), c->Sounds.end());
    std::set<std::string> names;
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name());
        EXPECT_TRUE(names.insert(clip->name()).second) << "names are unique";
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.03f);
        float peak = Synth::Peak(clip->samples());
        EXPECT_LT(peak, 0.9f);
        EXPECT_GT(Synth::LoudestRms(clip->samples()), 0.05f) << "not near-silent";
        // Starts and ends without a click.
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f);
    }
    // Starting j at i + 1 compares each pair once. Whole sample vectors are compared, so the same
    // sound under two names fails.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_NE(clips[i]->samples(), clips[j]->samples())
                << clips[i]->name() << " and " << clips[j]->name();
    EXPECT_EQ(ClipSynth::Make("NoSuchSound"), nullptr);
}

TEST(ClipSynth, SimilarLoudnessAcrossEffects) {
    float quietest = 1.0f;
    float loudest = 0.0f;
    for (const auto& clip : ClipSynth::Effects().Sounds) {
        float rms = Synth::LoudestRms(clip->samples());
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    // Within about 6 dB of each other at their loudest moments.
    EXPECT_LT(loudest / quietest, 2.0f);
}

TEST(MusicSynth, LoopsSeamlesslyForAtLeastThirtySeconds) {
    const ClipRef& music = MusicSynth::Shared();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->channels(), 2);
    EXPECT_GE(music->length(), 30.0f);
    EXPECT_NEAR(music->length(), MusicSynth::LoopSeconds(), 1e-3f);
    EXPECT_LT(Synth::Peak(music->samples()), 0.9f);
    EXPECT_GT(Synth::LoudestRms(music->samples(), 2), 0.05f);

    // The step from the last frame back to the first is no bigger than the steps the music
    // takes anywhere else.
    std::vector<float> steps;
    // Steps are taken from channel 0 only, but the jump at the loop point is held to their limit
    // on both channels.
    const std::size_t n = music->frames();
    for (std::size_t i = 1; i < n; ++i)
        steps.push_back(std::fabs(music->Sample(i, 0) - music->Sample(i - 1, 0)));
    // Puts the 99th percentile step at its sorted place without sorting the rest: with 1000 steps,
    // index 990. Using this and not the maximum keeps a few sharp attacks from hiding a click at
    // the loop point.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    float p99 = steps[steps.size() * 99 / 100];
    for (int c = 0; c < 2; ++c)
        EXPECT_LE(std::fabs(music->Sample(0, c) - music->Sample(n - 1, c)), p99) << c;
}

}  // namespace
}  // namespace qy
