#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundCollection.hpp"
#include "audio/SoundFx.hpp"
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"

namespace qy {

class SoundFxPool;

// The scene's sound effects: maps sound names to clips and plays each effect on a pooled
// one-shot player, honouring the stored sound switch. Reached through SoundPlayer.
class SoundSystem : public Component {
  public:
    static constexpr std::string_view kSpinningName = "spining";

    // Set before the object becomes active (the names are read when it is created); left
    // empty, the game's synthesised effects and interface sounds are used.
    std::vector<SoundCollection> Collections;

    // Makes a "SoundSystem" object with its pool and the game's synthesised effects.
    static SoundSystem* CreateInScene();

    void Awake() override;
    void Start() override;

    // Plays by name; a name no collection holds is ignored.
    void PlaySoundFx(std::string_view soundName);
    void PlaySoundFx(const ClipRef& clip, bool Isspining);
    // Stops the remembered spinning sound (the only stoppable one) when the name is known.
    void KillPlaySoundFx(std::string_view soundName);
    void KillPlaySoundFx(const ClipRef& clip);
    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

    ClipRef Find(std::string_view soundName) const;
    SoundFxPool* pool() const { return soundFxPool_; }
    // The player of the most recent spinning sound while it is still that use of it.
    SoundFx* spinningPlayer() const { return spining_.get(); }

  private:
    SoundFxPool* soundFxPool_ = nullptr;
    std::map<std::string, ClipRef, std::less<>> nameToSound_;
    UseRef<SoundFx> spining_;
};

}  // namespace qy
