#pragma once

#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace qy {

// Makes the background music from code: a gentle 40-second loop in C major at 96 beats a
// minute (bass, a soft pad, a marimba melody, a music-box counter-line in the second half
// and brushed drums). Notes that ring past the end are folded onto the start, so the
// loop point cannot be heard.
class MusicSynth {
  public:
    static constexpr float kBeatsPerMinute = 96.0f;
    static constexpr int kBars = 16;
    static constexpr int kBeatsPerBar = 4;

    static float LoopSeconds();
    // A fresh stereo clip named "Music".
    static ClipRef Make();
    // Its interleaved stereo samples.
    static std::vector<float> Samples();
    // Asked of the ClipBaker on first use (after the effects) and shared from then on.
    static const ClipRef& Shared();
};

}  // namespace qy
