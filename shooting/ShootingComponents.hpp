#pragma once

namespace qy {

class ComponentRegistry;

// Declares the shooting folder's components for templates.
void RegisterShootingComponents(ComponentRegistry& registry);

}  // namespace qy
