/*
 * Fills the global component registry by calling each folder's registration function in turn, and
 * does so only on the first call.
 */
#include "screens/GameComponents.hpp"

#include "audio/AudioComponents.hpp"
#include "economy/EconomyComponents.hpp"
#include "level/LevelComponents.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "rules/RulesComponents.hpp"
#include "rules/widgets/WidgetComponents.hpp"
#include "screens/ScreenComponents.hpp"
#include "screens/endgame/EndGameComponents.hpp"
#include "screens/game/GameSceneComponents.hpp"
#include "shooting/ShootingComponents.hpp"
#include "shooting/boosters/BoosterComponents.hpp"

namespace qy {

void GameComponents::RegisterAll() {
    // The flag is set before the registrations run, so a later call, or one made from inside them,
    // returns without registering the same types again.
    static bool done = false;
    if (done) return;
    done = true;
    // Every function below adds to this one registry, and a new folder's function needs its own
    // call here.
    ComponentRegistry& registry = ComponentRegistry::Global();
    // One line per folder, lowest first.
    RegisterAudioComponents(registry);
    RegisterLevelComponents(registry);
    RegisterEconomyComponents(registry);
    RegisterRulesComponents(registry);
    RegisterWidgetComponents(registry);
    RegisterShootingComponents(registry);
    RegisterBoosterComponents(registry);
    RegisterScreenComponents(registry);
    RegisterEndGameComponents(registry);
    RegisterGameSceneComponents(registry);
}

}  // namespace qy
