#include "audio/MusicSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/Synth.hpp"
#include "platform/audio/ClipBaker.hpp"

namespace qy {
namespace {

using Buffer = std::vector<float>;
using Tone = Synth::Tone;
using Noise = Synth::Noise;

constexpr float kBeat = 60.0f / MusicSynth::kBeatsPerMinute;
constexpr float kBar = kBeat * MusicSynth::kBeatsPerBar;
// Room after the loop for tails; folded back onto the start.
constexpr float kTail = 4.0f;

struct Chord {
    int root;                // bass note
    std::array<int, 3> pad;  // close voicing around middle C
};

// One chord a bar: I vi IV V | I iii IV V | vi IV I V | IV V I V.
constexpr std::array<Chord, MusicSynth::kBars> kChords{{
    {48, {60, 64, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
    {43, {59, 62, 67}},
    {48, {60, 64, 67}},
    {40, {59, 64, 67}},
    {41, {60, 65, 69}},
    {43, {59, 62, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
    {48, {60, 64, 67}},
    {43, {59, 62, 67}},
    {41, {60, 65, 69}},
    {43, {59, 62, 67}},
    {48, {60, 64, 67}},
    {43, {59, 62, 65}},
}};

struct Note {
    int bar;
    float beat;
    float beats;
    int midi;
};

// The tune; the last bar's pick-up leads back into the first.
constexpr Note kMelody[] = {
    {0, 0, 1, 76},    {0, 1, 1, 79},     {0, 2, 2, 84},     {1, 0, 1, 81},    {1, 1, .5, 79},
    {1, 1.5, .5, 76}, {1, 2, 2, 72},     {2, 0, 1, 77},     {2, 1, 1, 81},    {2, 2, 1, 84},
    {2, 3, 1, 81},    {3, 0, 3, 79},     {3, 3, 1, 74},     {4, 0, .5, 76},   {4, .5, .5, 79},
    {4, 1, 1, 84},    {4, 2, 1, 83},     {4, 3, 1, 79},     {5, 0, 1.5, 83},  {5, 1.5, .5, 79},
    {5, 2, 2, 76},    {6, 0, 1, 81},     {6, 1, 1, 79},     {6, 2, 1, 77},    {6, 3, 1, 81},
    {7, 0, 2, 79},    {7, 3, .5, 86},    {7, 3.5, .5, 83},  {8, 0, 1, 84},    {8, 1, .5, 83},
    {8, 1.5, .5, 81}, {8, 2, 2, 76},     {9, 0, 1, 77},     {9, 1, 1, 81},    {9, 2, 2, 84},
    {10, 0, 1, 88},   {10, 1, .5, 86},   {10, 1.5, .5, 84}, {10, 2, 2, 79},   {11, 0, 1, 83},
    {11, 1, 1, 81},   {11, 2, 1, 79},    {11, 3, 1, 74},    {12, 0, 1.5, 81}, {12, 1.5, .5, 79},
    {12, 2, 1, 77},   {12, 3, 1, 81},    {13, 0, 1, 83},    {13, 1, 1, 86},   {13, 2, 2, 83},
    {14, 0, 2, 84},   {14, 2, 1, 79},    {14, 3, 1, 76},    {15, 0, 2, 74},   {15, 2.5, .5, 79},
    {15, 3, .5, 77},  {15, 3.5, .5, 74},
};

float At(int bar, float beat) {
    return static_cast<float>(bar) * kBar + beat * kBeat;
}

float Hz(int midi) {
    return static_cast<float>(Synth::MidiToHz(midi));
}

// Adds a mono sound to both channels with a constant-power pan (-1 left ... 1 right).
void MixPanned(Buffer& left, Buffer& right, const Buffer& sound, float start, float pan,
               float gain = 1.0f) {
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    Synth::MixInto(left, sound, start, gain * std::cos(angle));
    Synth::MixInto(right, sound, start, gain * std::sin(angle));
}

void Bass(Buffer& l, Buffer& r) {
    // Root on 1 and 3, the fifth on the "and" of 4: a soft walking pulse.
    for (int bar = 0; bar < MusicSynth::kBars; ++bar) {
        int root = kChords[static_cast<std::size_t>(bar)].root;
        const std::pair<float, int> hits[] = {{0.0f, root}, {2.0f, root}, {3.5f, root + 7}};
        for (auto [beat, note] : hits) {
            Buffer s = Synth::Render(
                Tone{.duration = kBeat * 1.8f,
                     .freq = Hz(note),
                     .amp = 0.5f,
                     .attack = 0.006f,
                     .decay = 0.45f,
                     .release = 0.08f,
                     .partials = {{1.0f, 1.0f}, {2.0f, 0.35f, 0.2f}, {3.0f, 0.1f, 0.1f}}});
            MixPanned(l, r, s, At(bar, beat), 0.0f);
        }
    }
}

void Pad(Buffer& l, Buffer& r) {
    // Slow-breathing chords. Each note reaches the right ear a few milliseconds after the
    // left, which gives the pad its width without a second voice or any reverb.
    for (int bar = 0; bar < MusicSynth::kBars; ++bar) {
        int voice = 0;
        for (int note : kChords[static_cast<std::size_t>(bar)].pad) {
            Buffer s = Synth::Render(Tone{.duration = kBar + 0.6f,
                                          .freq = Hz(note),
                                          .amp = 0.13f,
                                          .attack = 0.35f,
                                          .decay = 0.0f,
                                          .release = 0.7f,
                                          .vibratoRate = 0.0f,
                                          .partials = {{1.0f, 1.0f}, {2.0f, 0.18f}}});
            float start = At(bar, 0.0f);
            float spread = 0.004f + 0.003f * static_cast<float>(voice++);
            Synth::MixInto(l, s, start, 0.7f);
            Synth::MixInto(r, s, start + spread, 0.7f);
        }
    }
}

Buffer Marimba(int midi, float amp) {
    return Synth::Render(
        Tone{.duration = 1.2f,
             .freq = Hz(midi),
             .amp = amp,
             .attack = 0.003f,
             .decay = 0.28f,
             .release = 0.1f,
             .partials = {{1.0f, 1.0f}, {4.0f, 0.22f, 0.05f}, {10.0f, 0.04f, 0.012f}}});
}

void Melody(Buffer& l, Buffer& r) {
    // The tune, with a quiet dotted-eighth echo on the other side.
    for (const Note& n : kMelody) {
        Buffer s = Marimba(n.midi, 0.32f);
        float start = At(n.bar, n.beat);
        MixPanned(l, r, s, start, -0.2f);
        MixPanned(l, r, s, start + kBeat * 0.75f, 0.5f, 0.22f);
        MixPanned(l, r, s, start + kBeat * 1.5f, -0.5f, 0.08f);
    }
}

void MusicBox(Buffer& l, Buffer& r) {
    // The second half adds a music-box arpeggio two octaves up, so the loop develops.
    for (int bar = 8; bar < MusicSynth::kBars; ++bar) {
        const auto& pad = kChords[static_cast<std::size_t>(bar)].pad;
        const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            int midi = pad[static_cast<std::size_t>(order[i])] + 24;
            Buffer s = Synth::Render(Tone{.duration = 0.6f,
                                          .freq = Hz(midi),
                                          .amp = 0.06f,
                                          .attack = 0.002f,
                                          .decay = 0.15f,
                                          .release = 0.05f,
                                          .partials = {{1.0f, 1.0f}, {3.0f, 0.1f, 0.03f}}});
            MixPanned(l, r, s, At(bar, 0.5f * i), 0.55f);
        }
    }
}

void Drums(Buffer& l, Buffer& r) {
    const Buffer kick = Synth::Render(Tone{.duration = 0.3f,
                                           .freq = 120.0f,
                                           .freqEnd = 48.0f,
                                           .glide = 0.08f,
                                           .amp = 0.55f,
                                           .attack = 0.002f,
                                           .decay = 0.09f,
                                           .release = 0.03f});
    Buffer brush = Synth::Render(Noise{.duration = 0.18f,
                                       .amp = 0.22f,
                                       .attack = 0.004f,
                                       .decay = 0.06f,
                                       .lowFrom = 5000.0f,
                                       .lowTo = 2500.0f,
                                       .highPass = 900.0f,
                                       .seed = 7});
    Synth::MixInto(
        brush,
        Synth::Render(Tone{.duration = 0.08f, .freq = 210.0f, .amp = 0.08f, .decay = 0.025f}),
        0.0f);
    const Buffer hat = Synth::Render(Noise{.duration = 0.05f,
                                           .amp = 0.12f,
                                           .decay = 0.012f,
                                           .lowFrom = 14000.0f,
                                           .highPass = 7000.0f,
                                           .seed = 9});
    for (int bar = 0; bar < MusicSynth::kBars; ++bar) {
        // The first two bars ease in without the kick.
        if (bar >= 2) {
            MixPanned(l, r, kick, At(bar, 0.0f), 0.0f);
            MixPanned(l, r, kick, At(bar, 2.0f), 0.0f, 0.8f);
        }
        MixPanned(l, r, brush, At(bar, 1.0f), 0.1f);
        MixPanned(l, r, brush, At(bar, 3.0f), 0.1f);
        for (int i = 0; i < 8; ++i)
            MixPanned(l, r, hat, At(bar, 0.5f * i), 0.35f, i % 2 == 0 ? 0.5f : 1.0f);
        // A ghost note at the end of each phrase.
        if (bar % 4 == 3) MixPanned(l, r, brush, At(bar, 3.75f), 0.1f, 0.45f);
    }
}

}  // namespace

float MusicSynth::LoopSeconds() {
    return kBar * kBars;
}

ClipRef MusicSynth::Make() {
    return AudioClip::Make("Music", Synth::kRate, 2, Samples());
}

std::vector<float> MusicSynth::Samples() {
    const std::size_t loop = Synth::Frames(LoopSeconds());
    const std::size_t frames = Synth::Frames(LoopSeconds() + kTail);
    // The left channel's buffer becomes the finished interleaved clip in place, so it is made
    // big enough for both channels of the loop from the start: the clip is then never a third
    // buffer of 14 MB beside the two channels.
    Buffer left;
    left.reserve(std::max(frames, 2 * loop));
    left.resize(frames);
    Buffer right(frames);
    Bass(left, right);
    Pad(left, right);
    Melody(left, right);
    MusicBox(left, right);
    Drums(left, right);

    // Fold everything that rings past the loop end back onto its start: playing the clip
    // in a loop then sounds exactly like one endless performance.
    for (std::size_t i = loop; i < frames; ++i) {
        std::size_t at = (i - loop) % loop;
        left[at] += left[i];
        right[at] += right[i];
    }
    // Interleave from the end: frame i goes to 2i and 2i + 1, at or past i, so every frame
    // is read before anything is written over it.
    left.resize(2 * loop);
    for (std::size_t i = loop; i-- > 0;) {
        const float l = left[i];
        left[2 * i] = l;
        left[2 * i + 1] = right[i];
    }
    // Music sits a little below the effects' loudness; its own bus volume does the rest.
    Synth::Normalise(left, 0.2f, 0.85f, 2);
    return left;
}

const ClipRef& MusicSynth::Shared() {
    // The longest sound by far: made after every effect.
    static const ClipRef music = ClipBaker::Bake(
        "Music", Synth::kRate, 2, [] { return Samples(); }, true);
    return music;
}

}  // namespace qy
