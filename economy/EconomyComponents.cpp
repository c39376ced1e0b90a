/*
 * Ties the component name CheckForFreeLives to its class in the registry it is given.
 */
#include "economy/EconomyComponents.hpp"

#include "economy/CheckForFreeLives.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace qy {

void RegisterEconomyComponents(ComponentRegistry& registry) {
    registry.Register<CheckForFreeLives>("CheckForFreeLives");
}

}  // namespace qy
