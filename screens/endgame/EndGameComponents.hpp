#pragma once

namespace qy {

class ComponentRegistry;

// Declares the end-of-level popups, the pause popup, the confirmation, the free bubbles, the
// lives and coins widgets and the lives popup, and the button actions their templates bind.
void RegisterEndGameComponents(ComponentRegistry& registry);

}  // namespace qy
