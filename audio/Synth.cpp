/*
 * Renders tones and noise into mono float buffers, mixes them at given times and adjusts loudness
 * and edges. Tones read a shared sine table through an integer phase; noise runs a seeded
 * generator through one-pole filters and an envelope. Add renders a sound and passes its start
 * time to MixInto. Normalise, TrimTail and FadeEdges change a finished buffer in place, and only
 * the table outlives a call.
 */
#include "audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/SoftLimiter.hpp"

namespace qy {
namespace {

constexpr int kTableSize = 4096;

// Built once, on first use. The extra entry closes the turn, so interpolating from entry 4095 can
// read entry 4096.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// Attack ramp, exponential decay and an end fade, at time t of a sound lasting duration.
float Envelope(float t, float duration, float attack, float decay, float release) {
    // A stage whose time is zero gives the factor 1, which also avoids a division by zero.
    float a = attack > 0.0f && t < attack ? t / attack : 1.0f;
    float d = decay > 0.0f ? std::exp(-std::max(0.0f, t - attack) / decay) : 1.0f;
    float left = duration - t;
    float r = release > 0.0f && left < release ? std::max(0.0f, left / release) : 1.0f;
    return a * d * r;
}

// Each call moves state towards the input by the fraction coeff: 0 holds it and 1 follows the
// input exactly.
struct OnePole {
    float state = 0.0f;
    float Low(float x, float coeff) { return state += coeff * (x - state); }
};

// Turns a cut-off in Hz into the filter's fraction; 1000 Hz gives 1 - exp(-0.1425), about 0.133.
float Coefficient(float cutoff) {
    float c = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / Synth::kRate);
    return std::clamp(c, 0.0f, 1.0f);
}

// A sine over a 32-bit phase accumulator (a full turn is 2^32): the top 12 bits pick the
// table entry and the next 20 interpolate. No floor, no wrap test, exact over any length.
inline float SineOfPhase(std::uint32_t phase) {
    const auto& t = SineTable();
    std::uint32_t i = phase >> 20;
    float f = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Turns per sample scaled to 2^32: 441 Hz is 0.01 turn, a step of 42949672. The cap at half a turn
// is the highest frequency the rate can carry and keeps the value within 32 bits.
std::uint32_t PhaseStep(double freq) {
    double cycles = freq / Synth::kRate;
    return static_cast<std::uint32_t>(std::clamp(cycles, 0.0, 0.5) * 4294967296.0);
}

}  // namespace

std::size_t Synth::Frames(float seconds) {
    return seconds <= 0.0f ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

float Synth::Seconds(std::size_t frames) {
    return static_cast<float>(frames) / kRate;
}

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
double Synth::MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Synth::Sine(double phase) {
    double frac = phase - std::floor(phase);
    double pos = frac * kTableSize;
    auto i = static_cast<std::size_t>(pos);
    float f = static_cast<float>(pos - static_cast<double>(i));
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

std::vector<float> Synth::Render(const Tone& tone) {
    std::vector<float> out(Frames(tone.duration));
    const float nyquistGuard = 0.45f * kRate;
    const bool steady = tone.freqEnd <= 0.0f && tone.vibratoDepth <= 0.0f;
    const std::size_t attackFrames = Frames(tone.attack);
    const std::size_t releaseFrames = std::min(Frames(tone.release), out.size());
    const std::size_t releaseFrom = out.size() - releaseFrames;
    for (const Partial& p : tone.partials) {
        float decay = p.decay > 0.0f ? p.decay : tone.decay;
        // The decay as a factor per sample: one multiplication instead of an exp.
        const float step = decay > 0.0f ? std::exp(-1.0f / (decay * kRate)) : 1.0f;
        const float gain = tone.amp * p.gain;
        float level = 1.0f;
        std::uint32_t phase = 0;
        std::uint32_t inc = PhaseStep(static_cast<double>(tone.freq * p.ratio));
        // Partials from 19845 Hz up are left out, since past half the sample rate they would fold
        // back as false lower pitches.
        if (steady && tone.freq * p.ratio >= nyquistGuard) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!steady) {
                float t = Seconds(i);
                float f = tone.freq;
                if (tone.freqEnd > 0.0f) {
                    float k = tone.glide > 0.0f ? std::min(1.0f, t / tone.glide) : 1.0f;
                    // The exponent moves the pitch evenly to the ear: 400 to 800 Hz passes about
                    // 566 Hz halfway.
                    f = tone.freq * std::pow(tone.freqEnd / tone.freq, k);
                }
                if (tone.vibratoDepth > 0.0f)
                    f *= 1.0f + tone.vibratoDepth * Sine(static_cast<double>(tone.vibratoRate * t));
                f *= p.ratio;
                // A moving partial falls silent while above the guard, holds its phase, and sounds
                // again once it is back below.
                inc = f < nyquistGuard ? PhaseStep(static_cast<double>(f)) : 0u;
            }
            float env = level;
            if (i < attackFrames) {
                env *= static_cast<float>(i) / static_cast<float>(attackFrames);
            } else {
                // Decay starts only after the attack, so the ramp climbs towards full level. With
                // a decay of 0.1 s the loop ends about 0.92 s after the attack.
                level *= step;
                // Below -80 dB nothing more of this partial can be heard.
                if (level < 1e-4f) break;
            }
            if (i >= releaseFrom)
                env *= static_cast<float>(out.size() - i) / static_cast<float>(releaseFrames);
            if (inc > 0) out[i] += gain * env * SineOfPhase(phase);
            phase += inc;
        }
    }
    return out;
}

std::vector<float> Synth::Render(const Noise& noise) {
    std::vector<float> out(Frames(noise.duration));
    // Xorshift never leaves a zero state, so a zero seed is replaced.
    std::uint32_t state = noise.seed ? noise.seed : 0x9e3779b9u;
    OnePole low1, low2, high;
    const float highCoeff = noise.highPass > 0.0f ? Coefficient(noise.highPass) : 0.0f;
    const float lowTo = noise.lowTo > 0.0f ? noise.lowTo : noise.lowFrom;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // xorshift32: cheap, and the same every run.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        float t = Seconds(i);
        float k = noise.duration > 0.0f ? t / noise.duration : 0.0f;
        // The cut-off slides exponentially: from 18000 to 4500 Hz it passes 9000 halfway.
        float cutoff = noise.lowFrom * std::pow(lowTo / noise.lowFrom, k);
        float c = Coefficient(cutoff);
        // Two filters in series cut the highs more steeply than one.
        float x = low2.Low(low1.Low(white, c), c);
        // Subtracting a low-passed copy leaves the part above the high-pass cut-off.
        if (highCoeff > 0.0f) x -= high.Low(x, highCoeff);
        out[i] =
            noise.amp * Envelope(t, noise.duration, noise.attack, noise.decay, noise.release) * x;
    }
    return out;
}

void Synth::MixInto(std::vector<float>& out, const std::vector<float>& sound, float start,
                    float gain) {
    std::size_t at = Frames(start);
    if (out.size() < at + sound.size()) out.resize(at + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) out[at + i] += gain * sound[i];
}

float Synth::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Synth::LoudestRms(const std::vector<float>& samples, int channels) {
    const std::size_t window = Frames(0.05f) * static_cast<std::size_t>(channels);
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Until the window is full the mean covers the samples so far, so a sound under 50 ms
        // still gets a value.
        std::size_t n = std::min(i + 1, window);
        best = std::max(best, sum / static_cast<double>(n));
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best)));
}

void Synth::Normalise(std::vector<float>& samples, float targetRms, float peakCeiling,
                      int channels) {
    float rms = LoudestRms(samples, channels);
    float peak = Peak(samples);
    if (rms <= 0.0f || peak <= 0.0f) return;
    // The smaller gain wins: RMS 0.1 with target 0.2 asks for 2, but peak 0.6 under ceiling 0.89
    // allows only about 1.48.
    float gain = std::min(targetRms / rms, peakCeiling / peak);
    SoftLimiter knee;
    for (float& s : samples) s = knee.Shape(s * gain);
}

void Synth::TrimTail(std::vector<float>& samples, float threshold) {
    // Scanning back from the end keeps quiet gaps inside the sound; a buffer wholly below the
    // threshold becomes empty.
    std::size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) < threshold) --end;
    samples.resize(end);
}

void Synth::FadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds) {
    // A fade longer than the sound is cut to its length, and where both fades overlap their
    // factors multiply.
    std::size_t in = std::min(Frames(inSeconds), samples.size());
    std::size_t out = std::min(Frames(outSeconds), samples.size());
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace qy
