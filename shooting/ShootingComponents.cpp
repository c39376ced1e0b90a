#include "shooting/ShootingComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "shooting/PlayerBubbles.hpp"

namespace qy {

void RegisterShootingComponents(ComponentRegistry& registry) {
    registry.Register<PlayerBubbles>("PlayerBubbles")
        .Field("NumBubblesLeft", &PlayerBubbles::NumBubblesLeft)
        .Field("HaveBubble", &PlayerBubbles::HaveBubble);
}

}  // namespace qy
