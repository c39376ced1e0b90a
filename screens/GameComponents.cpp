#include "screens/GameComponents.hpp"

#include "platform/ComponentRegistry.hpp"

namespace qy {

void GameComponents::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Global();
    // One line per folder, lowest first, e.g. RegisterLevelComponents(registry);
}

}  // namespace qy
