#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qy {

// The few building blocks the game's sounds are made of: tones with partials, pitch glides
// and vibrato; filtered noise bursts; loudness normalisation. Everything is mono float at
// one sample rate and deterministic, so the same build always makes the same sounds.
class Synth {
  public:
    static constexpr int kRate = 44100;

    struct Partial {
        float ratio = 1.0f;  // of the tone's frequency
        float gain = 1.0f;
        float decay = 0.0f;  // own decay time constant in seconds; 0 takes the tone's
    };

    struct Tone {
        float start = 0.0f;  // seconds into the buffer
        float duration = 0.2f;
        float freq = 440.0f;
        float freqEnd = 0.0f;  // glide target; 0 keeps the pitch
        float glide = 0.05f;   // seconds the glide takes (exponential in pitch)
        float amp = 0.5f;
        float attack = 0.003f;
        float decay = 0.1f;     // exponential time constant; 0 sustains
        float release = 0.01f;  // fade at the end of the duration, so nothing clicks
        float vibratoRate = 0.0f;
        float vibratoDepth = 0.0f;  // as a frequency ratio (0.01 = 1 %)
        std::vector<Partial> partials{Partial{}};
    };

    struct Noise {
        float start = 0.0f;
        float duration = 0.1f;
        float amp = 0.3f;
        float attack = 0.001f;
        float decay = 0.05f;  // 0 sustains
        float release = 0.01f;
        float lowFrom = 18000.0f;  // low-pass cut-off at the start (Hz) ...
        float lowTo = 0.0f;        // ... and at the end (0 keeps it)
        float highPass = 0.0f;     // Hz; 0 is none
        std::uint32_t seed = 1;
    };

    static std::size_t Frames(float seconds);
    static float Seconds(std::size_t frames);
    static std::vector<float> Silence(float seconds) { return std::vector<float>(Frames(seconds)); }
    static double MidiToHz(double note);
    // A fast table sine of a phase in cycles.
    static float Sine(double phase);

    // Renders a tone or noise burst on its own (starting at frame 0, start ignored).
    static std::vector<float> Render(const Tone& tone);
    static std::vector<float> Render(const Noise& noise);
    // Adds a rendered sound into a buffer at a time, growing the buffer when needed.
    static void MixInto(std::vector<float>& out, const std::vector<float>& sound, float start,
                        float gain = 1.0f);
    static void Add(std::vector<float>& out, const Tone& tone) {
        MixInto(out, Render(tone), tone.start);
    }
    static void Add(std::vector<float>& out, const Noise& noise) {
        MixInto(out, Render(noise), noise.start);
    }

    static float Peak(const std::vector<float>& samples);
    // The loudest short-term (50 ms) RMS: how loud a sound feels at its loudest moment,
    // which suits short effects better than an average over their silent tails.
    static float LoudestRms(const std::vector<float>& samples, int channels = 1);
    // Scales to the target short-term loudness, but never so far that the peak passes
    // peakCeiling, then bends anything above 0.8 with the limiter's soft knee.
    static void Normalise(std::vector<float>& samples, float targetRms, float peakCeiling = 0.89f,
                          int channels = 1);
    // Drops the inaudible end (below -60 dB), so a clip's length is how long it is heard.
    static void TrimTail(std::vector<float>& samples, float threshold = 0.001f);
    // Short fades at both ends, so a clip starts and stops without a click.
    static void FadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds);
};

}  // namespace qy
