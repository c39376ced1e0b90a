/*
 * Registers GameLogic without fields and StarFlight with its four tuning values, each tying a name
 * to a member pointer; the other StarFlight members stay unregistered.
 */
#include "rules/RulesComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "rules/GameLogic.hpp"
#include "rules/StarFlight.hpp"

namespace qy {

void RegisterRulesComponents(ComponentRegistry& registry) {
    registry.Register<GameLogic>("GameLogic");
    registry.Register<StarFlight>("StarFlight")
        .Field("Duration", &StarFlight::Duration)
        .Field("Arc", &StarFlight::Arc)
        .Field("PopScale", &StarFlight::PopScale)
        .Field("PopDuration", &StarFlight::PopDuration);
}

}  // namespace qy
