#pragma once

namespace qy {

class ComponentRegistry;

// Declares the in-game booster buttons, their row and the unlock guides for templates.
void RegisterBoosterComponents(ComponentRegistry& registry);

}  // namespace qy
