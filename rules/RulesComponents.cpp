#include "rules/RulesComponents.hpp"

#include "platform/ComponentRegistry.hpp"
#include "rules/GameLogic.hpp"

namespace qy {

void RegisterRulesComponents(ComponentRegistry& registry) {
    registry.Register<GameLogic>("GameLogic");
}

}  // namespace qy
