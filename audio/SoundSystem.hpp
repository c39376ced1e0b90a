#pragma once

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundCollection.hpp"
#include "audio/SoundFx.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class SoundFxPool;

// The scene's sound effects: maps sound names to clips and plays each effect on a pooled
// one-shot player, honouring the stored sound switch. Reached through SoundPlayer.
class SoundSystem : public Component {
  public:
    static constexpr std::string_view kSpinningName = "spining";
    // Pops and falls come in cascades; each play moves their pitch by up to this fraction
    // either way so a cascade does not sound like one sample repeated.
    static constexpr float kPitchVariation = 0.05f;

    // Set before the object becomes active (the names are read when it is created); left
    // empty, the game's synthesised effects and interface sounds are used.
    std::vector<SoundCollection> Collections;

    // Makes a "SoundSystem" object with its pool and the game's synthesised effects.
    static SoundSystem* CreateInScene();

    void Awake() override;
    void Start() override;

    // Plays by name; a name no collection holds is ignored.
    void PlaySoundFx(std::string_view soundName);
    void PlaySoundFx(const ClipRef& clip, bool Isspining, float pitch = 1.0f);
    // Stops the remembered spinning sound (the only stoppable one) when the name is known.
    void KillPlaySoundFx(std::string_view soundName);
    void KillPlaySoundFx(const ClipRef& clip);
    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);

    ClipRef Find(std::string_view soundName) const;
    // Whether plays of this sound vary in pitch.
    static bool VariesInPitch(std::string_view soundName);
    SoundFxPool* pool() const { return soundFxPool_; }
    // The player of the most recent spinning sound while it is still that use of it.
    SoundFx* spinningPlayer() const { return spining_.get(); }

  private:
    SoundFxPool* soundFxPool_ = nullptr;
    std::map<std::string, ClipRef, std::less<>> nameToSound_;
    UseRef<SoundFx> spining_;
    // The pitch variations' own generator, seeded once from the game's: a seeded run is
    // reproducible, and sounds never shift the game's random sequence.
    std::minstd_rand pitchRandom_;
};

}  // namespace qy
