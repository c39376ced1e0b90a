#pragma once

namespace qy {

class ComponentRegistry;

// Declares the level controller and the in-level popups for templates, with their actions.
void RegisterGameSceneComponents(ComponentRegistry& registry);

}  // namespace qy
