#include "screens/GameComponents.hpp"

#include "audio/AudioComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "screens/ScreenComponents.hpp"

namespace qy {

void GameComponents::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry& registry = ComponentRegistry::Global();
    // One line per folder, lowest first, e.g. RegisterLevelComponents(registry);
    RegisterAudioComponents(registry);
    RegisterScreenComponents(registry);
}

}  // namespace qy
