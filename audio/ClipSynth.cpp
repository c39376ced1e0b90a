/*
 * Builds each effect in memory by adding tones and filtered noise bursts to a mono float buffer,
 * with times in seconds. A table maps a clip name to a recipe function and a loudness. Samples is
 * the shared path: it finds the recipe, runs it, sets the level, trims the tail and fades the end.
 * Make wraps that result in a clip on the spot, while Effects and Interface hand each name to
 * ClipBaker with a job that calls Samples.
 */
#include "audio/ClipSynth.hpp"

#include <functional>
#include <map>

#include "audio/Synth.hpp"
#include "platform/audio/ClipBaker.hpp"

namespace qy {
namespace {

using Buffer = std::vector<float>;
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Partial = Synth::Partial;

// Recipes give pitches as MIDI note numbers: 69 is 440 Hz in standard tuning, so 81, an octave up,
// is 880 Hz. The narrowing to float is explicit because braces refuse an implicit one.
float Hz(double midi) {
    return static_cast<float>(Synth::MidiToHz(midi));
}

// A bubble pop: a sine whose pitch jumps up as the skin snaps, gone in a few tens of ms.
void Pop(Buffer& b, float start, float from, float to, float amp, float length = 0.07f) {
    // Glide and decay scale with the length, so a shorter pop keeps the same shape. The default
    // 0.07 s gives a 0.035 s glide and a 0.0245 s decay; the pitch thus reaches its target halfway
    // through.
    Synth::Add(b, Tone{.start = start,
                       .duration = length,
                       .freq = from,
                       .freqEnd = to,
                       .glide = length * 0.5f,
                       .amp = amp,
                       .attack = 0.002f,
                       .decay = length * 0.35f,
                       .partials = {{1.0f, 1.0f}, {2.0f, 0.15f}}});
}

// A small bell: harmonic partials with the upper ones dying first.
void Bell(Buffer& b, float start, float freq, float amp, float decay = 0.3f) {
    // The duration is four decays, so a caller sets the ring with one number: the default 0.3
    // gives a 1.2 s note whose upper partials decay in 0.15, 0.09 and 0.06 s. Raising the decay
    // also lengthens the clip.
    Synth::Add(b, Tone{.start = start,
                       .duration = decay * 4.0f,
                       .freq = freq,
                       .amp = amp,
                       .attack = 0.002f,
                       .decay = decay,
                       .release = 0.05f,
                       .partials = {{1.0f, 1.0f},
                                    {2.0f, 0.35f, decay * 0.5f},
                                    {3.0f, 0.12f, decay * 0.3f},
                                    {4.2f, 0.08f, decay * 0.2f}}});
}

// A low body hit: a falling sine with a little second harmonic.
void Thud(Buffer& b, float start, float from, float to, float amp, float decay) {
    // One decay value drives the whole hit. Bomb passes 0.2 and gets a 1 s note whose pitch falls
    // for the first 0.3 s; Stone passes 0.05 and gets 0.25 s with a 0.075 s fall.
    Synth::Add(b, Tone{.start = start,
                       .duration = decay * 5.0f,
                       .freq = from,
                       .freqEnd = to,
                       .glide = decay * 1.5f,
                       .amp = amp,
                       .attack = 0.002f,
                       .decay = decay,
                       .release = 0.03f,
                       .partials = {{1.0f, 1.0f}, {2.0f, 0.25f}}});
}

Buffer Shoot() {
    Buffer b;
    // A soft "thwip": a quick downward sweep over a breath of air.
    Synth::Add(b, Tone{.duration = 0.16f,
                       .freq = 1100.0f,
                       .freqEnd = 320.0f,
                       .glide = 0.1f,
                       .amp = 0.6f,
                       .attack = 0.003f,
                       .decay = 0.05f,
                       .partials = {{1.0f, 1.0f}, {2.0f, 0.25f}}});
    Synth::Add(b, Noise{.duration = 0.12f,
                        .amp = 0.35f,
                        .attack = 0.01f,
                        .decay = 0.035f,
                        .lowFrom = 7000.0f,
                        .lowTo = 1500.0f,
                        .highPass = 700.0f,
                        .seed = 11});
    return b;
}

Buffer Bubble() {
    Buffer b;
    // Two pops of different size: "blup-blip".
    Pop(b, 0.0f, 420.0f, 1150.0f, 0.7f, 0.08f);
    // Starts 30 ms before the first pop ends, so the two run into each other and the whole sound
    // takes 0.11 s.
    Pop(b, 0.05f, 640.0f, 1700.0f, 0.45f, 0.06f);
    return b;
}

Buffer Energy() {
    Buffer b;
    // A rising, shimmering charge with sparkles on a pentatonic climb.
    Synth::Add(b, Tone{.duration = 0.6f,
                       .freq = 300.0f,
                       .freqEnd = 1200.0f,
                       .glide = 0.45f,
                       .amp = 0.35f,
                       .attack = 0.05f,
                       .decay = 0.35f,
                       .release = 0.08f,
                       .vibratoRate = 7.0f,
                       .vibratoDepth = 0.02f,
                       .partials = {{1.0f, 1.0f}, {2.0f, 0.4f}, {3.0f, 0.2f}}});
    const double notes[] = {79, 81, 84, 86, 88, 91};
    // Six bells start 0.06 s apart, from 0.08 s to 0.38 s. Each rings for 4 x 0.12 = 0.48 s, so
    // the last one ends at 0.86 s, after the 0.6 s sweep, and sets the clip's length before
    // trimming. The count must match the array.
    for (int i = 0; i < 6; ++i) Bell(b, 0.08f + 0.06f * i, Hz(notes[i]), 0.18f, 0.12f);
    return b;
}

Buffer Return() {
    Buffer b;
    // A light wooden knock off the wall.
    Synth::Add(b, Tone{.duration = 0.09f,
                       .freq = 950.0f,
                       .freqEnd = 620.0f,
                       .glide = 0.02f,
                       .amp = 0.6f,
                       .attack = 0.001f,
                       .decay = 0.02f,
                       .partials = {{1.0f, 1.0f}, {2.76f, 0.3f, 0.008f}}});
    Synth::Add(b, Noise{.duration = 0.015f,
                        .amp = 0.3f,
                        .decay = 0.004f,
                        .lowFrom = 9000.0f,
                        .highPass = 1500.0f,
                        .seed = 21});
    return b;
}

// FallSoundController starts these 0.06 s apart. At 0.22 s long, up to four overlap, so a longer
// note here would pile up in a full run of five.
Buffer Fall() {
    Buffer b;
    // A marimba "plink"; up to five play in a row, so it stays short and round.
    Synth::Add(b, Tone{.duration = 0.22f,
                       .freq = Hz(81),
                       .amp = 0.6f,
                       .attack = 0.002f,
                       .decay = 0.07f,
                       .release = 0.03f,
                       .partials = {{1.0f, 1.0f}, {4.0f, 0.25f, 0.02f}, {10.0f, 0.05f, 0.006f}}});
    Pop(b, 0.0f, 900.0f, 1400.0f, 0.15f, 0.04f);
    return b;
}

Buffer Explode() {
    Buffer b;
    // A cluster of pops with a fine spray.
    Pop(b, 0.0f, 600.0f, 1500.0f, 0.6f, 0.07f);
    Pop(b, 0.025f, 850.0f, 2000.0f, 0.45f, 0.06f);
    Pop(b, 0.05f, 500.0f, 1250.0f, 0.4f, 0.07f);
    Synth::Add(b, Noise{.duration = 0.25f,
                        .amp = 0.3f,
                        .decay = 0.06f,
                        .lowFrom = 10000.0f,
                        .highPass = 2200.0f,
                        .seed = 31});
    return b;
}

Buffer Bomb() {
    Buffer b;
    Thud(b, 0.0f, 150.0f, 38.0f, 0.9f, 0.2f);
    Synth::Add(b, Noise{.duration = 0.7f,
                        .amp = 0.7f,
                        .attack = 0.002f,
                        .decay = 0.18f,
                        .lowFrom = 2500.0f,
                        .lowTo = 180.0f,
                        .seed = 41});
    Synth::Add(b, Noise{.duration = 0.03f,
                        .amp = 0.3f,
                        .decay = 0.008f,
                        .lowFrom = 12000.0f,
                        .highPass = 2000.0f,
                        .seed = 42});
    return b;
}

Buffer BombHorizontal() {
    Buffer b;
    // A sideways whoosh that ends in a lighter boom.
    Synth::Add(b, Noise{.duration = 0.32f,
                        .amp = 0.6f,
                        .attack = 0.18f,
                        .decay = 0.0f,
                        .release = 0.12f,
                        .lowFrom = 400.0f,
                        .lowTo = 6000.0f,
                        .highPass = 250.0f,
                        .seed = 51});
    // The boom enters at 0.22 s, while the 0.32 s whoosh is still sounding, which hides the join.
    // The noise below uses the same start time, so the two must be moved together.
    Thud(b, 0.22f, 130.0f, 48.0f, 0.75f, 0.13f);
    Synth::Add(b, Noise{.start = 0.22f,
                        .duration = 0.35f,
                        .amp = 0.4f,
                        .decay = 0.1f,
                        .lowFrom = 2000.0f,
                        .lowTo = 300.0f,
                        .seed = 52});
    return b;
}

Buffer ColorBomb() {
    Buffer b;
    // A soft boom crowned with a rainbow of bells.
    Thud(b, 0.0f, 210.0f, 60.0f, 0.6f, 0.12f);
    const double notes[] = {84, 88, 91, 96, 100};
    // The bells start 0.035 s apart, close enough to blur into one chord: the last begins at 0.17
    // s while the first, 0.72 s long, still rings. Together they reach 0.89 s, past the 0.6 s
    // thud.
    for (int i = 0; i < 5; ++i) Bell(b, 0.03f + 0.035f * i, Hz(notes[i]), 0.22f, 0.18f);
    Synth::Add(b, Noise{.duration = 0.6f,
                        .amp = 0.15f,
                        .attack = 0.05f,
                        .decay = 0.2f,
                        .lowFrom = 14000.0f,
                        .highPass = 5000.0f,
                        .seed = 61});
    return b;
}

Buffer Ice() {
    Buffer b;
    // Glass cracking: two sharp ticks over ringing, slightly out-of-tune partials.
    Synth::Add(b, Noise{.duration = 0.05f,
                        .amp = 0.6f,
                        .decay = 0.012f,
                        .lowFrom = 15000.0f,
                        .highPass = 3000.0f,
                        .seed = 71});
    Synth::Add(b, Noise{.start = 0.045f,
                        .duration = 0.04f,
                        .amp = 0.45f,
                        .decay = 0.01f,
                        .lowFrom = 15000.0f,
                        .highPass = 4000.0f,
                        .seed = 72});
    // The ratios 2.32 and 4.25 are not whole multiples, which gives the ring its glassy clang.
    // Both fade sooner than the base tone, so the sound grows purer as it dies.
    Synth::Add(b, Tone{.duration = 0.45f,
                       .freq = 2600.0f,
                       .amp = 0.25f,
                       .attack = 0.001f,
                       .decay = 0.12f,
                       .release = 0.05f,
                       .partials = {{1.0f, 1.0f}, {2.32f, 0.6f, 0.07f}, {4.25f, 0.3f, 0.04f}}});
    return b;
}

Buffer Cloud() {
    Buffer b;
    // A soft puff of air.
    Synth::Add(b, Noise{.duration = 0.4f,
                        .amp = 0.8f,
                        .attack = 0.04f,
                        .decay = 0.1f,
                        .release = 0.05f,
                        .lowFrom = 1400.0f,
                        .lowTo = 500.0f,
                        .highPass = 120.0f,
                        .seed = 81});
    Synth::Add(b, Tone{.duration = 0.3f,
                       .freq = 330.0f,
                       .freqEnd = 220.0f,
                       .glide = 0.25f,
                       .amp = 0.12f,
                       .attack = 0.03f,
                       .decay = 0.1f});
    return b;
}

// The vibrato makes the wobble: 18 swings a second over 0.32 s is nearly six of them, heard while
// the pitch slides from 240 down to 140 Hz.
Buffer Sticky() {
    Buffer b;
    // A wobbly squelch.
    Synth::Add(b, Tone{.duration = 0.32f,
                       .freq = 240.0f,
                       .freqEnd = 140.0f,
                       .glide = 0.25f,
                       .amp = 0.6f,
                       .attack = 0.01f,
                       .decay = 0.11f,
                       .vibratoRate = 18.0f,
                       .vibratoDepth = 0.12f,
                       .partials = {{1.0f, 1.0f}, {2.0f, 0.45f}}});
    Synth::Add(
        b, Noise{.duration = 0.08f, .amp = 0.3f, .decay = 0.03f, .lowFrom = 900.0f, .seed = 91});
    return b;
}

Buffer Leaf() {
    Buffer b;
    // A rustle made of tiny noise flutters, and a small rising whistle.
    const float at[] = {0.0f, 0.035f, 0.06f, 0.1f, 0.13f, 0.17f, 0.22f};
    // The gaps vary from 25 to 50 ms, so the flutters do not fall into a beat, and the level drops
    // from 0.45 to 0.21. Each gets its own seed, 101 to 107, so that one burst is not simply
    // repeated seven times. The count must match the array, since a larger one would read past its
    // end.
    for (int i = 0; i < 7; ++i)
        Synth::Add(b, Noise{.start = at[i],
                            .duration = 0.06f,
                            .amp = 0.45f - 0.04f * i,
                            .attack = 0.005f,
                            .decay = 0.015f,
                            .lowFrom = 7000.0f,
                            .highPass = 1800.0f,
                            .seed = 101u + static_cast<unsigned>(i)});
    Synth::Add(b, Tone{.start = 0.05f,
                       .duration = 0.3f,
                       .freq = 1200.0f,
                       .freqEnd = 1750.0f,
                       .glide = 0.2f,
                       .amp = 0.15f,
                       .attack = 0.04f,
                       .decay = 0.12f});
    return b;
}

Buffer Void() {
    Buffer b;
    // Sucked away: a long fall in pitch with a hollow fifth and a closing filter.
    Synth::Add(b, Tone{.duration = 0.5f,
                       .freq = 700.0f,
                       .freqEnd = 90.0f,
                       .glide = 0.42f,
                       .amp = 0.55f,
                       .attack = 0.03f,
                       .decay = 0.25f,
                       .release = 0.06f,
                       .partials = {{1.0f, 1.0f}, {1.5f, 0.3f}}});
    Synth::Add(b, Noise{.duration = 0.45f,
                        .amp = 0.25f,
                        .attack = 0.05f,
                        .decay = 0.15f,
                        .lowFrom = 2500.0f,
                        .lowTo = 250.0f,
                        .seed = 111});
    return b;
}

Buffer Stone() {
    Buffer b;
    // A dull knock with a gritty crumble.
    Thud(b, 0.0f, 180.0f, 85.0f, 0.8f, 0.05f);
    Synth::Add(
        b, Noise{.duration = 0.06f, .amp = 0.55f, .decay = 0.02f, .lowFrom = 3000.0f, .seed = 121});
    // Four grains of grit laid end to end: they start at 0.04, 0.07, 0.10 and 0.13 s and last 0.03
    // s each. Seeds 122 to 125 follow the knock's 121, so the bursts in this sound do not share a
    // seed.
    for (int i = 0; i < 4; ++i)
        Synth::Add(b, Noise{.start = 0.04f + 0.03f * i,
                            .duration = 0.03f,
                            .amp = 0.2f,
                            .decay = 0.008f,
                            .lowFrom = 4000.0f,
                            .highPass = 600.0f,
                            .seed = 122u + static_cast<unsigned>(i)});
    return b;
}

Buffer ReachedGoal() {
    Buffer b;
    // A two-note chime up a fourth.
    Bell(b, 0.0f, Hz(88), 0.5f, 0.3f);
    Bell(b, 0.1f, Hz(93), 0.5f, 0.35f);
    return b;
}

Buffer StarProgressBar() {
    Buffer b;
    // A twinkle: a quick climb through the major chord with a sparkle on top.
    const double notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) Bell(b, 0.055f * i, Hz(notes[i]), 0.4f, 0.2f + 0.05f * i);
    Synth::Add(b, Noise{.start = 0.15f,
                        .duration = 0.4f,
                        .amp = 0.12f,
                        .attack = 0.03f,
                        .decay = 0.12f,
                        .lowFrom = 15000.0f,
                        .highPass = 6000.0f,
                        .seed = 131});
    return b;
}

// A round brass-like note: many harmonics, the upper ones softer and shorter.
void Brass(Buffer& b, float start, float freq, float duration, float amp) {
    // The decay is longer than the note itself, so the base tone mostly holds its level and the
    // release ends it. The top partials decay within the note instead: a 0.2 s note gives the
    // fourth 0.12 s and the fifth 0.08 s, so the sound mellows as it is held.
    Synth::Add(b, Tone{.start = start,
                       .duration = duration,
                       .freq = freq,
                       .amp = amp,
                       .attack = 0.025f,
                       .decay = duration * 1.5f,
                       .release = 0.12f,
                       .vibratoRate = 5.0f,
                       .vibratoDepth = 0.004f,
                       .partials = {{1.0f, 1.0f},
                                    {2.0f, 0.55f},
                                    {3.0f, 0.35f, duration},
                                    {4.0f, 0.2f, duration * 0.6f},
                                    {5.0f, 0.1f, duration * 0.4f}}});
}

Buffer LevelComplete() {
    Buffer b;
    // A little fanfare: C-E-G, then the full chord with bells.
    Brass(b, 0.0f, Hz(72), 0.2f, 0.35f);
    Brass(b, 0.15f, Hz(76), 0.2f, 0.35f);
    Brass(b, 0.3f, Hz(79), 0.2f, 0.35f);
    // Four notes sound at once here, so each gets 0.22 in place of 0.35. They enter at 0.47 s,
    // just before the third note ends at 0.5 s, which leaves no gap.
    for (double n : {72.0, 76.0, 79.0, 84.0}) Brass(b, 0.47f, Hz(n), 1.1f, 0.22f);
    Bell(b, 0.47f, Hz(96), 0.2f, 0.4f);
    Bell(b, 0.6f, Hz(100), 0.15f, 0.4f);
    // The last bell runs to 2.2 s, so this smooths the final 0.15 s of the bells, well after the
    // brass has ended at 1.57 s. Samples adds its own short fade later, once the tail is cut.
    Synth::FadeEdges(b, 0.0f, 0.15f);
    return b;
}

Buffer CoinsPopButton() {
    Buffer b;
    // The classic coin: a short B, then a ringing E above it.
    const std::vector<Partial> bright{{1.0f, 1.0f}, {3.0f, 0.3f}, {5.0f, 0.12f}};
    Synth::Add(b, Tone{.duration = 0.075f,
                       .freq = Hz(83),
                       .amp = 0.4f,
                       .attack = 0.002f,
                       .decay = 0.0f,
                       .release = 0.01f,
                       .partials = bright});
    // Starts exactly where the first note's 0.075 s end, so changing one time means changing the
    // other. Both notes share one set of partials and so sound like the same coin; this one has a
    // decay and rings, while the first just stops.
    Synth::Add(b, Tone{.start = 0.075f,
                       .duration = 0.45f,
                       .freq = Hz(88),
                       .amp = 0.4f,
                       .attack = 0.002f,
                       .decay = 0.12f,
                       .release = 0.05f,
                       .partials = bright});
    return b;
}

Buffer Reward() {
    Buffer b;
    // A happy jingle: an arpeggio up two octaves over a soft chord, with sparkle.
    const double notes[] = {84, 88, 91, 96, 100};
    // The fifth bell starts at 0.28 s, just before the sparkle at 0.3 s. The chord beneath sits
    // two octaves below the first three bells, 60, 64 and 67 against 84, 88 and 91, which leaves
    // the tune room.
    for (int i = 0; i < 5; ++i) Bell(b, 0.07f * i, Hz(notes[i]), 0.35f, 0.22f);
    for (double n : {60.0, 64.0, 67.0})
        Synth::Add(b, Tone{.duration = 1.0f,
                           .freq = Hz(n),
                           .amp = 0.12f,
                           .attack = 0.05f,
                           .decay = 0.5f,
                           .release = 0.2f,
                           .partials = {{1.0f, 1.0f}, {2.0f, 0.3f}}});
    Synth::Add(b, Noise{.start = 0.3f,
                        .duration = 0.6f,
                        .amp = 0.1f,
                        .attack = 0.05f,
                        .decay = 0.2f,
                        .lowFrom = 16000.0f,
                        .highPass = 7000.0f,
                        .seed = 141});
    return b;
}

Buffer Spining() {
    // The wheel's ratchet: ticks at a steady pace for longer than any spin lasts; the wheel
    // stops the sound when it halts. Alternate pitches keep it from sounding mechanical.
    Buffer b = Synth::Silence(10.0f);
    const float interval = 1.0f / 7.0f;
    int n = 0;
    // Ticks fall at multiples of 1/7 s. The last, number 69 counting from 0, starts at about 9.857
    // s and its 0.04 s end before 10 s, so the 9.9 limit gives 70 whole ticks and none is cut off.
    for (float t = 0.0f; t < 9.9f; t += interval, ++n) {
        float pitch = n % 2 == 0 ? 2200.0f : 1850.0f;
        Synth::Add(b, Tone{.start = t,
                           .duration = 0.04f,
                           .freq = pitch,
                           .amp = 0.5f,
                           .attack = 0.0005f,
                           .decay = 0.008f,
                           .release = 0.005f,
                           .partials = {{1.0f, 1.0f}, {1.5f, 0.3f}}});
        Synth::Add(b, Noise{.start = t,
                            .duration = 0.012f,
                            .amp = 0.25f,
                            .decay = 0.003f,
                            .release = 0.003f,
                            .lowFrom = 9000.0f,
                            .highPass = 2500.0f,
                            .seed = 151u + static_cast<unsigned>(n)});
    }
    b.resize(Synth::Frames(10.0f));
    return b;
}

Buffer Click() {
    Buffer b;
    // A crisp, soft button tap.
    Synth::Add(b, Tone{.duration = 0.05f,
                       .freq = 1500.0f,
                       .freqEnd = 1100.0f,
                       .glide = 0.01f,
                       .amp = 0.5f,
                       .attack = 0.0008f,
                       .decay = 0.012f,
                       .partials = {{1.0f, 1.0f}, {2.0f, 0.2f}}});
    return b;
}

Buffer Popup() {
    Buffer b;
    // A popup opening: a quick airy rise ending on a soft pop.
    Synth::Add(b, Noise{.duration = 0.14f,
                        .amp = 0.3f,
                        .attack = 0.1f,
                        .decay = 0.0f,
                        .release = 0.03f,
                        .lowFrom = 800.0f,
                        .lowTo = 5000.0f,
                        .highPass = 300.0f,
                        .seed = 161});
    // The noise swells for 0.1 s and this pop lands on its peak, then outlasts it by 0.04 s, to
    // 0.18 s.
    Pop(b, 0.1f, 500.0f, 1000.0f, 0.5f, 0.08f);
    return b;
}

// Pairs a sound with its level. The recipe is a plain function with no state of its own: each call
// builds and returns a new buffer, so two renders do not share samples.
struct Recipe {
    Buffer (*make)();
    // Multiplies kEffectRms. At 0.75 the fall sound aims for an RMS of 0.1875 against 0.25 for the
    // bomb, about 2.5 dB lower.
    float loudness;  // relative felt loudness
};

// Effects that repeat quickly (falls, ticks) sit a little lower than the one-off rewards.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    // Built on the first call; C++ makes other threads wait for that, which matters because
    // Samples may run away from the main thread. Afterwards the map is only read. The std::less<>
    // comparator lets a string_view be looked up without building a string. Keys are
    // case-sensitive: "fall" is known, "Fall" is not.
    static const std::map<std::string, Recipe, std::less<>> recipes{
        {"Shoot", {Shoot, 0.9f}},
        {"Bubble", {Bubble, 0.85f}},
        {"Energy", {Energy, 1.0f}},
        {"return", {Return, 0.7f}},
        {"fall", {Fall, 0.75f}},
        {"Explode", {Explode, 0.9f}},
        {"Bomb", {Bomb, 1.0f}},
        {"BombHorizontal", {BombHorizontal, 1.0f}},
        {"ColorBomb", {ColorBomb, 1.0f}},
        {"Ice", {Ice, 0.85f}},
        {"Cloud", {Cloud, 0.85f}},
        {"Sticky", {Sticky, 0.85f}},
        {"Leaf", {Leaf, 0.8f}},
        {"Void", {Void, 0.9f}},
        {"Stone", {Stone, 0.9f}},
        {"ReachedGoal", {ReachedGoal, 0.9f}},
        {"StarProgressBar", {StarProgressBar, 0.9f}},
        {"LevelComplete", {LevelComplete, 1.0f}},
        {"CoinsPopButton", {CoinsPopButton, 0.85f}},
        {"reward", {Reward, 1.0f}},
        {"spining", {Spining, 0.6f}},
        {"Click", {Click, 0.7f}},
        {"Popup", {Popup, 0.75f}},
    };
    return recipes;
}

// Short-term loudness of a full-scale effect: about -12 dBFS at its loudest moment.
constexpr float kEffectRms = 0.25f;

// Returns one clip per name, in the order of the list. The job captures the name by value, so it
// keeps its own copy and stays valid after the loop moves on.
SoundCollection Collect(std::string name, const std::vector<std::string>& names) {
    SoundCollection c{std::move(name), {}};
    // Made away from the game's thread in the window game; each is ready long before the
    // music.
    for (const auto& n : names)
        c.Sounds.push_back(
            ClipBaker::Bake(n, Synth::kRate, 1, [n] { return ClipSynth::Samples(n); }));
    return c;
}

}  // namespace

// These strings must match the keys of the recipe table exactly; a name missing there would give
// empty samples. The static vector lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& ClipSynth::EffectNames() {
    static const std::vector<std::string> names{"Shoot",
                                                "Bubble",
                                                "Energy",
                                                "return",
                                                "fall",
                                                "Explode",
                                                "Bomb",
                                                "BombHorizontal",
                                                "ColorBomb",
                                                "Ice",
                                                "Cloud",
                                                "Sticky",
                                                "Leaf",
                                                "Void",
                                                "Stone",
                                                "ReachedGoal",
                                                "StarProgressBar",
                                                "LevelComplete",
                                                "CoinsPopButton",
                                                "reward",
                                                "spining"};
    return names;
}

const std::vector<std::string>& ClipSynth::InterfaceNames() {
    static const std::vector<std::string> names{"Click", "Popup"};
    return names;
}

std::vector<float> ClipSynth::Samples(std::string_view name) {
    const auto& recipes = Recipes();
    auto it = recipes.find(name);
    if (it == recipes.end()) return {};
    Buffer samples = it->second.make();
    Synth::Normalise(samples, kEffectRms * it->second.loudness);
    // The order matters for the end of the clip: the trim cuts the buffer short, and the fade then
    // smooths the new end over 4 ms. Fading first would shape a tail that the trim may remove,
    // leaving a hard cut that can click. The start gets no fade, so sharp attacks keep their edge.
    Synth::TrimTail(samples);
    Synth::FadeEdges(samples, 0.0f, 0.004f);
    return samples;
}

// Renders on the calling thread and makes a separate clip each time, unlike Effects, which shares
// its clips. The check comes first because Samples reports an unknown name as an empty buffer,
// which would otherwise be wrapped as an empty clip.
ClipRef ClipSynth::Make(std::string_view name) {
    if (!Recipes().contains(name)) return nullptr;
    return AudioClip::Make(std::string(name), Synth::kRate, 1, Samples(name));
}

const SoundCollection& ClipSynth::Effects() {
    static const SoundCollection effects = Collect("Effects", EffectNames());
    return effects;
}

// Built on the first call, separately from Effects, so asking for the button sounds does not start
// the gameplay ones.
const SoundCollection& ClipSynth::Interface() {
    static const SoundCollection ui = Collect("Interface", InterfaceNames());
    return ui;
}

}  // namespace qy
