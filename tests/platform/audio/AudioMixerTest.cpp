#include "platform/audio/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SoftLimiter.hpp"

namespace qy {
namespace {

ClipRef Sine(std::string name, float amp, float seconds, int rate = 44100, float freq = 440.0f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amp * std::sin(2.0f * std::numbers::pi_v<float> * freq * static_cast<float>(i) /
                              static_cast<float>(rate));
    return AudioClip::Make(std::move(name), rate, 1, std::move(s));
}

ClipRef Constant(float value, std::size_t frames, int rate = 44100) {
    return AudioClip::Make("dc", rate, 1, std::vector<float>(frames, value));
}

float PeakOf(const std::vector<float>& v) {
    float p = 0.0f;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

TEST(AudioMixer, ManyLoudVoicesStayInsideFullScale) {
    AudioMixer mixer(44100);
    for (int i = 0; i < 12; ++i)
        mixer.Play(Sine("loud", 1.0f, 0.5f, 44100, 200.0f + 37.0f * i), VoiceSettings{});
    std::vector<float> out(2 * 4096);
    for (int block = 0; block < 5; ++block) {
        mixer.Render(out.data(), 4096);
        for (float s : out) ASSERT_LT(std::fabs(s), 1.0f);
    }
    // The limiter ducks rather than silences: the mix is still loud.
    EXPECT_GT(PeakOf(out), 0.5f);
}

TEST(AudioMixer, QuietMixPassesUnchangedAndBusVolumesApply) {
    struct Case {
        AudioBus bus;
        float busVolume;
        float voiceVolume;
    };
    for (Case c : {Case{AudioBus::Effects, 1.0f, 1.0f}, Case{AudioBus::Effects, 0.5f, 0.8f},
                   Case{AudioBus::Music, 0.6f, 1.0f}, Case{AudioBus::Music, 0.0f, 1.0f}}) {
        AudioMixer mixer(44100);
        mixer.SetBusVolume(c.bus, c.busVolume);
        mixer.Play(Constant(0.5f, 100), VoiceSettings{.bus = c.bus, .volume = c.voiceVolume});
        std::vector<float> out(2 * 50);
        mixer.Render(out.data(), 50);
        EXPECT_NEAR(out[20], 0.5f * c.busVolume * c.voiceVolume, 1e-5f);
        EXPECT_FLOAT_EQ(out[20], out[21]) << "mono clips play on both sides";
    }
}

TEST(AudioMixer, VoicesEndLoopMuteAndResample) {
    AudioMixer mixer(44100);
    auto once = mixer.Play(Constant(0.2f, 100), VoiceSettings{});
    auto looped = mixer.Play(Constant(0.2f, 100), VoiceSettings{.loop = true});
    auto half = mixer.Play(Constant(0.2f, 100, 22050), VoiceSettings{});
    std::vector<float> out(2 * 150);
    mixer.Render(out.data(), 150);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_TRUE(mixer.IsPlaying(half)) << "a 22.05 kHz clip lasts twice as many output frames";
    EXPECT_NEAR(mixer.PlaybackTime(looped), 50.0 / 44100.0, 1e-6);
    mixer.Render(out.data(), 100);
    EXPECT_FALSE(mixer.IsPlaying(half));

    mixer.SetMuted(looped, true);
    std::vector<float> quiet(2 * 10, 1.0f);
    mixer.Render(quiet.data(), 10);
    EXPECT_EQ(PeakOf(quiet), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(looped)) << "a muted voice keeps going";
    mixer.Stop(looped);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_FALSE(mixer.IsPlaying(12345)) << "unknown voices are harmless";
}

// A voice's pitch is its rate through the clip: higher ends sooner, lower later.
TEST(AudioMixer, PitchChangesHowLongAVoiceSounds) {
    struct Case {
        float pitch;
        std::size_t framesToEnd;
    };
    for (Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}, Case{1.05f, 96}}) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer(44100);
        auto voice = mixer.Play(Constant(0.2f, 100), VoiceSettings{.pitch = c.pitch});
        std::vector<float> out(2 * 300);
        mixer.Render(out.data(), c.framesToEnd - 1);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Render(out.data(), 1);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

// Nothing playing costs no mixing, but only once the limiter has recovered: a block right
// after a loud burst still runs it, so its gain keeps coming back up as it would.
TEST(AudioMixer, SilenceIsSkippedOnlyWithNoVoiceAndTheLimiterAtRest) {
    AudioMixer mixer(44100);
    std::vector<float> out(2 * 512, 1.0f);
    EXPECT_FALSE(mixer.Render(out.data(), 512)) << "a new mixer has nothing to mix";
    EXPECT_EQ(PeakOf(out), 0.0f);

    mixer.Play(Constant(1.0f, 2000), VoiceSettings{});
    ASSERT_TRUE(mixer.Render(out.data(), 512));
    EXPECT_GT(PeakOf(out), 0.5f);
    mixer.Render(out.data(), 512);
    mixer.Render(out.data(), 512);
    mixer.Render(out.data(), 512);  // the clip has ended, the gain is still down
    EXPECT_EQ(mixer.voiceCount(), 0u);
    int mixedBlocks = 0;
    std::fill(out.begin(), out.end(), 1.0f);
    while (mixer.Render(out.data(), 512)) {
        EXPECT_EQ(PeakOf(out), 0.0f);
        ASSERT_LT(++mixedBlocks, 100) << "the limiter never comes back to rest";
    }
    // From 0.8 back to 1 at a quarter of a second per full step: about 2,200 samples.
    EXPECT_GE(mixedBlocks, 4) << "silence was skipped while the limiter was still down";
    EXPECT_EQ(PeakOf(out), 0.0f);

    // Back at rest, a new voice plays at its own level.
    mixer.Play(Constant(0.5f, 600), VoiceSettings{});
    ASSERT_TRUE(mixer.Render(out.data(), 512));
    EXPECT_NEAR(out[100], 0.5f, 1e-5f);
}

// The card's samples round as std::lround does, halves away from zero, everywhere in range.
TEST(AudioMixer, CardSamplesRoundLikeLround) {
    auto reference = [](float v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    std::vector<float> values{0.0f, -0.0f, 1.0f, -1.0f, 1.5f, -7.0f, 1e30f, -INFINITY, INFINITY};
    // The values that scale to a half, and their neighbours one float step either side.
    for (int k = -32767; k < 32767; k += 97) {
        const float half = (static_cast<float>(k) + 0.5f) / 32767.0f;
        values.insert(values.end(),
                      {half, std::nextafter(half, 2.0f), std::nextafter(half, -2.0f)});
    }
    for (int i = -100000; i <= 100000; ++i) values.push_back(static_cast<float>(i) * 1.1e-5f);
    for (float v : values) ASSERT_EQ(AudioMixer::ToCard(v), reference(v)) << v;
    EXPECT_EQ(AudioMixer::ToCard(NAN), 0);
}

TEST(SoftLimiter, KneeIsIdentityBelowThresholdAndNeverReachesOne) {
    SoftLimiter limiter(44100, 0.8f);
    for (float x : {0.0f, 0.3f, -0.79f}) EXPECT_FLOAT_EQ(limiter.Shape(x), x);
    for (float x : {0.9f, 2.0f, 1e6f, INFINITY}) {
        EXPECT_LT(limiter.Shape(x), 1.0f);
        EXPECT_GT(limiter.Shape(x), 0.8f);
        EXPECT_FLOAT_EQ(limiter.Shape(-x), -limiter.Shape(x));
    }
    EXPECT_EQ(limiter.Shape(NAN), 0.0f);
}

// What Process does to a mix that jumps from quiet to far too loud: the first samples are bent
// by the knee (above the threshold, below full scale, still following the wave), the gain comes
// down within milliseconds, and then recovers once the burst is over.
TEST(SoftLimiter, ASuddenPeakIsBentByTheKneeThenHeldDownThenReleased) {
    const int rate = 44100;
    SoftLimiter limiter(rate, 0.8f);
    struct Case {
        float amplitude;
        float firstAtLeast;  // the first loud sample, after the knee
        float heldBelow;     // every sample after 10 ms
    };
    for (Case c : {Case{1.5f, 0.9f, 0.85f}, Case{4.0f, 0.95f, 0.85f}, Case{0.9f, 0.84f, 0.85f}}) {
        SCOPED_TRACE(c.amplitude);
        limiter = SoftLimiter(rate, 0.8f);
        // 50 ms of a loud square wave at 441 Hz, then 500 ms of a quiet one.
        std::vector<float> mix;
        for (int i = 0; i < rate / 20; ++i) {
            float v = (i / 50) % 2 ? -c.amplitude : c.amplitude;
            mix.insert(mix.end(), {v, v});
        }
        for (int i = 0; i < rate / 2; ++i) mix.insert(mix.end(), {0.1f, 0.1f});
        std::vector<float> out = mix;
        limiter.Process(out.data(), out.size() / 2);
        EXPECT_GE(out[0], c.firstAtLeast) << "a flattened peak means the knee never acted";
        EXPECT_LT(out[0], 1.0f);
        float loudest = 0.0f, heldLoudest = 0.0f;
        for (int i = 0; i < rate / 20; ++i) {
            float a = std::fabs(out[2 * static_cast<std::size_t>(i)]);
            loudest = std::max(loudest, a);
            if (i > rate / 100) heldLoudest = std::max(heldLoudest, a);
            // The sign of the wave survives: the limiter shapes it, never inverts it.
            EXPECT_EQ(std::signbit(out[2 * static_cast<std::size_t>(i)]),
                      std::signbit(mix[2 * static_cast<std::size_t>(i)]));
        }
        EXPECT_LT(loudest, 1.0f);
        EXPECT_LT(heldLoudest, c.heldBelow);
        // Half a second later the quiet part plays at its own level again.
        EXPECT_NEAR(out.back(), 0.1f, 1e-4f);
        EXPECT_NEAR(limiter.gain(), 1.0f, 1e-6f);
    }
}

}  // namespace
}  // namespace qy
