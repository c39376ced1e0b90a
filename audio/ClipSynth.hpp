#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundCollection.hpp"
#include "platform/audio/AudioClip.hpp"

namespace qy {

// Makes the game's sound effects from code, so the game ships no audio files. Each effect
// is a short mono clip normalised to the same felt loudness.
class ClipSynth {
  public:
    // Every effect name the game plays, in a stable order.
    static const std::vector<std::string>& EffectNames();
    // A fresh clip of one effect; nullptr for a name it does not know.
    static ClipRef Make(std::string_view name);
    // The samples of one effect (empty for a name it does not know).
    static std::vector<float> Samples(std::string_view name);
    // All effects, asked of the ClipBaker on first use and shared from then on (clips never
    // change).
    static const SoundCollection& Effects();
    // Interface sounds (button clicks, popups) kept apart from the gameplay effects.
    static const std::vector<std::string>& InterfaceNames();
    static const SoundCollection& Interface();
};

}  // namespace qy
