#pragma once

#include <string_view>

#include "platform/core/Ref.hpp"

namespace qy {

class SoundSystem;

// The one way the game plays effects: forwards to the scene's SoundSystem, found by
// Initialize when a screen starts. Without one (a scene with no sound system) effects are
// skipped quietly; the switches are still stored and applied to the music.
class SoundPlayer {
  public:
    static void Initialize();
    static void PlaySoundFx(std::string_view soundName);
    static void KillPlaySoundFx(std::string_view soundName);
    static void SetSoundEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);

    static SoundSystem* soundSystem();

  private:
    static Ref<SoundSystem>& system();
};

}  // namespace qy
