#pragma once

namespace qy {

class ComponentRegistry;

// Declares the level folder's components (bubbles, covers, leaves, pools, the factory) and
// the fields templates may set on them.
void RegisterLevelComponents(ComponentRegistry& registry);

}  // namespace qy
