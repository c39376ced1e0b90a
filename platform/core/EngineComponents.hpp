#pragma once

namespace qy {

class ComponentRegistry;

// Declares the engine's own components (Camera, SpriteRenderer) and their template fields.
// Game folders have one such function each, called at start-up.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace qy
