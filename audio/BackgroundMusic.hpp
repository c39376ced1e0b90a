#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace qy {

class AudioSource;

// The music player: sits next to a looping AudioSource on an object that survives scene
// loads. The stored music switch mutes it (the music keeps its place, as a muted radio).
class BackgroundMusic : public Component {
  public:
    // The live music player, if there is one.
    static BackgroundMusic* Current();
    // Makes the "BackgroundMusic" object with its looping player on the music bus, playing
    // the clip (the synthesised track when none is given).
    static BackgroundMusic* Create(ClipRef clip = nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetMuted(bool muted);
    AudioSource* Source() const;

  private:
    static Ref<BackgroundMusic>& current();
};

}  // namespace qy
