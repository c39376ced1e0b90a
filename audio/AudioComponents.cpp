/*
 * Registers each audio component type under the text name by which content refers to it.
 */
#include "audio/AudioComponents.hpp"

#include "audio/BackgroundMusic.hpp"
#include "audio/FallSoundController.hpp"
#include "audio/PlaySound.hpp"
#include "audio/SoundFxPool.hpp"
#include "audio/SoundSystem.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace qy {

void RegisterAudioComponents(ComponentRegistry& registry) {
    // InitialSize is the one field made settable here; the other types are registered by name
    // alone.
    registry.Register<SoundFxPool>("SoundFxPool").Field("InitialSize", &SoundFxPool::InitialSize);
    registry.Register<SoundSystem>("SoundSystem");
    registry.Register<BackgroundMusic>("BackgroundMusic");
    registry.Register<PlaySound>("PlaySound");
    registry.Register<FallSoundController>("FallSoundController");
}

}  // namespace qy
